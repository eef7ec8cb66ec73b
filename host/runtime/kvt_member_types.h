// Declaring a type of the runtime's members: a variable type (a quantity
// with its default value, bounds, scale and base unit), a string-option type
// (a default and a valid set) or an integer-option type. The base library
// declares its variable and option types with these, the system library its
// option types, and a model its own option types.
#pragma once
#include "kvt_varparam.h"

// A variable type's defaults are one object of static storage, whose
// address each of its variables keeps.
#define KX_VARIABLE_TYPE(Name, Base, value, lower, upper, scale, unit)                       \
  class Name : public Base {                                                                 \
   public:                                                                                   \
    explicit Name(bool construct = true) : Base(construct, &kDefaults) {}                    \
    Name& operator*() { return *this; }                                                      \
                                                                                             \
   protected:                                                                                \
    static constexpr KX_VariableDefaults kDefaults{value, lower, upper, scale, unit};        \
    Name(bool construct, const KX_VariableDefaults* defaults) : Base(construct, defaults) {} \
  };

// An option type: a string parameter with its own default and valid set (the
// valid set as a literal set text, each value followed by a double quote).
// Built on its base without the system attributes; given its default and
// valid set when construct is true.
#define KX_OPTION_TYPE(Name, Base, defaultText, validLiteral)                    \
  class Name : public Base {                                                     \
   public:                                                                       \
    explicit Name(bool construct = true) : Base(false) {                         \
      if (construct) InitializeSystemAttributes();                               \
    }                                                                            \
    Name& operator*() { return *this; }                                          \
    const KX_Value& KX_DefaultVALUE() const override {                           \
      static const KX_Value value(defaultText, 0u);                              \
      return value;                                                              \
    }                                                                            \
    const KX_Value& KX_DefaultVALID() const override {                           \
      static const KX_Value valid(KX_StrSetValue(validLiteral), 0u);             \
      return valid;                                                              \
    }                                                                            \
    const char* KX_RegisteredVALIDText() const override { return validLiteral; } \
  };

// An integer option type: an integer parameter with a valid set, a literal
// integer set text ("1\":3\"" is 1 to 3). The valid set is its property
// "VALID", which the integer parameter lacks: it comes ahead of the base's
// properties (id 1; each property of the base keeps its base id raised by
// one). Built on the base without the system attributes, which it receives
// when construct is true; its default value is the integer parameter's unless
// KX_INTEGER_OPTION_DEFAULT gives one.
#define KX_INTEGER_OPTION_TYPE(Name, validLiteral, ...)                                            \
  class Name : public KX_INTEGERPARAMETER {                                                        \
   public:                                                                                         \
    explicit Name(bool construct = true) : KX_INTEGERPARAMETER(false) {                            \
      if (construct) InitializeSystemAttributes();                                                 \
    }                                                                                              \
    Name& operator=(const Name& other) {                                                           \
      KX_INTEGERPARAMETER::operator=(other);                                                       \
      return *this;                                                                                \
    }                                                                                              \
    Name& operator*() { return *this; }                                                            \
    /* The valid set, given the type's default while nothing was assigned. */                      \
    KX_SetVarParamProp& VALID() {                                                                  \
      return static_cast<KX_SetVarParamProp&>(*GetProperty("VALID", *KX_DefaultVALID(), 0));       \
    }                                                                                              \
    const KX_SetValue& KX_VALIDValue() { return VALID().fv(); }                                    \
    KX_Containable* FindProperty(const char* name) override {                                      \
      if (RQValue::CompareCI(name, "VALID") == 0) return &VALID();                                 \
      return KX_INTEGERPARAMETER::FindProperty(name);                                              \
    }                                                                                              \
    KX_Containable* FindPropertyById(int id) override {                                            \
      if (id == 1) return &VALID();                                                                \
      return KX_INTEGERPARAMETER::FindPropertyById(id - 1);                                        \
    }                                                                                              \
    void PropertyNameToId(const char* name, int& id) override {                                    \
      id += 1;                                                                                     \
      if (RQValue::CompareCI(name, "VALID") != 0) KX_INTEGERPARAMETER::PropertyNameToId(name, id); \
    }                                                                                              \
    virtual const KX_Value* KX_DefaultVALID() const {                                              \
      static const KX_IntSetValue validSet(validLiteral);                                          \
      static const KX_Value valid(validSet, 0u);                                                   \
      return &valid;                                                                               \
    }                                                                                              \
    __VA_ARGS__                                                                                    \
                                                                                                   \
   protected:                                                                                      \
    KX_VarParamProp* PropertyNamed(const char* name) override {                                    \
      if (RQValue::CompareCI(name, "VALID") == 0) return &m_valid;                                 \
      return KX_INTEGERPARAMETER::PropertyNamed(name);                                             \
    }                                                                                              \
                                                                                                   \
   private:                                                                                        \
    KX_SetVarParamProp m_valid{this, KX_PropertyOf::kValid};                                       \
  };

// The default value of an integer option type (the last argument of
// KX_INTEGER_OPTION_TYPE).
#define KX_INTEGER_OPTION_DEFAULT(value)             \
  const KX_Value* KX_DefaultVALUE() const override { \
    static const KX_Value defaultValue(value, 0u);   \
    return &defaultValue;                            \
  }
