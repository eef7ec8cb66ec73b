/*
 * Expands the operator list into a constant table and inverts it at compile time, so a lookup by
 * code needs no search.
 */
#include "kvt_eop.h"

namespace kvt {
namespace {

#define KX_OP_INFO(name, code, symbol, arity, form, precedence, logical, value, partial) \
  {name, #name, symbol, arity, OpKind::form, precedence, logical},
constexpr OpInfo kOps[] = {KX_EOP_LIST(KX_OP_INFO)};
#undef KX_OP_INFO
constexpr int kOpCount = static_cast<int>(sizeof kOps / sizeof kOps[0]);

// Position in kOps of each code below kCodeLimit, -1 where there is none.
constexpr int kCodeLimit = 128;
struct CodeIndex {
  signed char at[kCodeLimit];
};
constexpr CodeIndex MakeCodeIndex() {
  CodeIndex index{};
  for (int c = 0; c < kCodeLimit; ++c) index.at[c] = -1;
  // A listed code outside 0 to 127 stops compilation here, as an out-of-bounds index in a constant
  // expression.
  for (int k = 0; k < kOpCount; ++k) index.at[kOps[k].code] = static_cast<signed char>(k);
  return index;
}
constexpr CodeIndex kByCode = MakeCodeIndex();

}  // namespace

const OpInfo* FindOp(int code) {
  // The range is tested before `at` is read, which has no element for -1 or 128.
  if (code < 0 || code >= kCodeLimit || kByCode.at[code] < 0) return nullptr;
  return &kOps[kByCode.at[code]];
}

}  // namespace kvt
