// The four C-linkage exports of a type, named after the type name (the class
// name without its leading KX_): NAMEFactory, NAMEPropertyInfo,
// _CompatibilityNAME and _JacDataNAME.
#pragma once
#include <cstdint>

#include "kvtexp.h"

namespace kx {

struct CompatibilityRecord {
  std::int32_t values[2];
};
struct JacDataBlock {
  std::int32_t values[55];
};
struct PropertyInfoList {
  std::int32_t first;
};

// The host data block: 22, then 22 values in -128..127, then 32 in 0..255,
// derived from the type name so that each type has its own block.
constexpr JacDataBlock MakeJacData(const char* name) {
  JacDataBlock block{};
  std::uint32_t h = 2166136261u;
  for (const char* p = name; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
  block.values[0] = 22;
  for (int i = 1; i < 55; ++i) {
    h = h * 1103515245u + 12345u;
    std::uint32_t byte = (h >> 16) & 0xFFu;
    block.values[i] = i <= 22 ? static_cast<std::int32_t>(byte) - 128 : static_cast<std::int32_t>(byte);
  }
  return block;
}

// Creates one instance with one reference; null when no storage is had (no
// constructor runs then). If the constructor throws, the new-expression gives
// the storage back through the class's deallocation function (MyFree).
template <class T>
KX_Type* Create() {
  T* object = new T(true, nullptr);
  if (!object) return nullptr;
  object->AddRef();
  return object;
}

}  // namespace kx

#define KX_EXPORT_TYPE(TypeName, Class)                                                                                \
  static kx::PropertyInfoList kx_propertyInfo_##TypeName = {0};                                                        \
  extern "C" __attribute__((visibility("default"))) KX_Type* TypeName##Factory() { return kx::Create<Class>(); }       \
  extern "C" __attribute__((visibility("default"))) void* TypeName##PropertyInfo() {                                   \
    return &kx_propertyInfo_##TypeName;                                                                                \
  }                                                                                                                    \
  extern "C" __attribute__((visibility("default"))) const kx::CompatibilityRecord _Compatibility##TypeName = {{6, 0}}; \
  extern "C" __attribute__((visibility("default"))) const kx::JacDataBlock _JacData##TypeName =                        \
      kx::MakeJacData(#TypeName);
