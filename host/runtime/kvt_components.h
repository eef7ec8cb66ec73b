// Component lists. The flowsheet defines named component lists (their
// component names and the values of their options); every model, structure
// and port names one through a KX_COMPONENTLISTNAME, whose value is the list's
// name ("Default" unless assigned otherwise). The component-name set and the
// options are read from the definition when a type reaches them, unless they
// were read at the definitions' current stamp for the same list name and the
// set was not assigned since.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kvt_varparam.h"

class KX_COMPONENTLISTNAME;

namespace kvt {
// The list every component list names until it is assigned another.
extern const char* const kDefaultComponentList;

// Defines (or redefines) a component list of the flowsheet; the components
// keep the set order (ascending, case ignored).
void DefineComponentList(const std::string& name, const std::vector<std::string>& components);
// Gives one option of a defined list its value; false (and a diagnostic) for
// an unknown list or option name.
bool SetComponentListOption(const std::string& list, const std::string& option, const KX_SetValue& value);
// The names of the lists defined, in the order of their names (case
// ignored); with `readOnly`, of those a member has read since they were
// first defined (their component set, or an option).
std::vector<std::string> ComponentLists(bool readOnly);
// Whether a member has asked for the component set of a defined list, or
// looked up the option of that name (compared ignoring case) in its option
// table, since the list was first defined. A member whose list name names
// the list reads neither by that alone.
bool ComponentListComponentsRead(const std::string& list);
bool ComponentListOptionRead(const std::string& list, const std::string& option);
// Notes that a member looked up an option of the list (nothing for a list
// not defined).
void NoteComponentListOptionRead(const std::string& list, const char* option);
// Forgets every definition (a new session).
void ClearComponentLists();
// The component-list member of the property call in progress (the innermost
// BeginPropertiesCall not yet ended), or null outside one: the stand-in's
// property routines take their components from it.
KX_COMPONENTLISTNAME* ActivePropertiesList();
// The options of a list's particle-size distributions besides the fixed
// ones, named after the substream or the distribution: S_PSDNAME (the
// distribution of substream S), D_INTERVALS (its number of intervals) and
// D_SIZEOFINTERVAL_n (the size of interval bound n). A list may define any of
// them with SetComponentListOption; one it does not define has the empty set.
bool IsDistributionOptionName(const char* name);
}  // namespace kvt

// One option of a component list: its value is a set.
class KX_ComponentListOption {
 public:
  const char* Name() const { return m_name.c_str(); }
  const KX_SetValue& v() const { return m_value; }
  const KX_SetValue& fv() const { return m_value; }

 private:
  friend class KX_ComponentListOptionArray;
  friend class KX_COMPONENTLISTNAME;
  std::string m_name;
  KX_SetValue m_value{static_cast<unsigned short>(kvSet)};
};

// The option table of a component list, indexed by option name (compared
// ignoring case): "SEGMENTS", "CHEMISTRY", "TRUE-COMP", "POLYMER",
// "POLY-ATT", "SITES", "CATA-ATT", "CATALYST", "KBASE", "SUBSTREAM-NAMES",
// and the distribution options (kvt::IsDistributionOptionName).
class KX_ComponentListOptionArray {
 public:
  static constexpr int kOptions = 10;
  static const char* const kOptionNames[kOptions];

  KX_ComponentListOptionArray();
  KX_ComponentListOptionArray(const KX_ComponentListOptionArray&) = delete;
  KX_ComponentListOptionArray& operator=(const KX_ComponentListOptionArray&) = delete;
  // The table is made from the runtime's allocator, as the member that
  // keeps it is.
  KVT_COUNTED_STORAGE
  // The option of that name; a name that is not an option gives an empty
  // option and a diagnostic.
  KX_ComponentListOption& operator()(const char* name);
  // Index of an option name, or -1.
  static int OptionIndex(const char* name);

 private:
  friend class KX_COMPONENTLISTNAME;
  KX_ComponentListOption m_options[kOptions];
  KX_ComponentListOption m_unknown;
  // The list the options were read from, whose reads a lookup notes.
  std::string m_list;
  struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, KX_ComponentListOption, CaseLess> m_distribution;
};

// A component list member: a string parameter whose value names a list of
// the flowsheet, giving that list's component-name set (as a KX_STRINGSET) and
// its option table. Property-procedure calls are bracketed by
// BeginPropertiesCall and EndPropertiesCall.
class KX_COMPONENTLISTNAME : public KX_STRINGPARAMETER {
 public:
  KX_COMPONENTLISTNAME();
  KX_COMPONENTLISTNAME(const KX_COMPONENTLISTNAME& other);
  KX_COMPONENTLISTNAME& operator=(const KX_COMPONENTLISTNAME& other);
  KX_COMPONENTLISTNAME& operator*() { return *this; }
  static const char* KX_ContainerId();
  const KX_Value& KX_DefaultVALUE() const override;

  // The component-name set of the named list.
  operator KX_STRINGSET&() { return Components(); }
  KX_STRINGSET& Components();
  // The option table of the named list.
  operator KX_ComponentListOptionArray&() { return Options(); }
  KX_ComponentListOptionArray& Options();

  void BeginPropertiesCall();
  void EndPropertiesCall();
  // Calls begun and not yet ended, and calls begun in all.
  int PropertiesCallDepth() const { return m_depth; }
  int PropertiesCalls() const { return m_calls; }
  // The names of the list's components, in set order.
  std::vector<std::string> ComponentNames();

 protected:
  bool ApplyValue(const RQValue& value, std::string& why) override;
  void TextHeld() override { m_components.m_textHeld = true; }

 private:
  // The component-name set, filled from the definition without an
  // assignment record.
  class NameSet : public KX_STRINGSET {
   public:
    void Put(const RQValue& value);
    // Assigned otherwise than by Put since the last Put.
    bool m_assigned = false;
    // The list member's text held anew since the name was read (its
    // TextHeld): kept here, beside m_assigned, in room the set leaves, so
    // that Fresh reads both together.
    bool m_textHeld = false;
    // The read of the set noted against the list read since it was read
    // from the definition.
    bool m_readNoted = false;

   protected:
    bool ApplyValue(const RQValue& value, std::string& why) override;
  };
  // Whether the set and options stand as the definitions give them now.
  bool Fresh();
  // Reads the set and options from the definition.
  void Refresh();
  // Reads the options alone from the definition of the list named now
  // (into a table made since the set was read).
  void FillOptions();
  // Notes the stamp and list name of a read that need not be repeated.
  void Refreshed();
  // Notes against the list named now that a member asked for its set.
  void NoteComponentsRead();

  NameSet m_components;
  // The option table, made when a type first asks for it: most members
  // (every model's, structure's and port's) are never asked, and the table
  // is the largest part of one.
  std::unique_ptr<KX_ComponentListOptionArray> m_options;
  unsigned long m_refreshedAt = 0;
  std::string m_refreshedFor;
  int m_depth = 0;
  int m_calls = 0;
};
