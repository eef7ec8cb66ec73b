// Values of the runtime: the carrier of every assignment (KX_Value), the
// value class with set algebra (RQValue) and its set forms, set iterators and
// joined texts.
//
// Ordering of set elements is the same everywhere: strings ascending with
// case ignored (the first spelling of elements equal but for case is kept),
// integers ascending.
//
// Copies of a set value share its elements until one of them changes (it
// then takes elements of its own): an iterator or a set parameter made from a
// set costs no copy of its texts, and a text read through an iterator is the
// very text of the set it was made from.
#pragma once
#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {
// A real read where an integer is wanted: truncated toward zero and held
// within the integer range (a plain conversion of an out-of-range real is
// undefined); NaN reads as 0. Internal linkage: a library that inlines a
// caller imports nothing of the stand-in for it.
static inline int TruncateToInt(double x) {
  if (!(x == x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(x);
}
}  // namespace kvt

// Kinds of a value as ValueType reports them: a bit of 8 marks a set; the bits
// 1 and 4 together mark texts (so one text is 5, a text set 13); 2 an integer
// (an integer set is 10). Reals, logicals and specification codes are values of
// the runtime that sets never hold.
enum : unsigned short {
  kvNone = 0,
  kvInteger = 2,
  kvString = 5,
  kvSet = 8,
  kvStringSet = 13,
  kvIntegerSet = 10,
  kvReal = 16,
  kvLogical = 32,
  kvSpec = 64,
};

// Specification codes of a variable.
enum KX_SpecType { KX_FREE = 1, KX_INITIAL = 2, KX_FIXED = 4, KX_RATEINITIAL = 8 };

class RQValue {
 public:
  RQValue() = default;
  // A text (type kvString) or a literal set: type kvStringSet or kvIntegerSet,
  // text listing each element followed by a double quote; in an integer set an
  // element may be followed by ":hi" to make a range ("1\":4\"" is 1 to 4).
  RQValue(const char* text, unsigned short type);
  // Only a text value has a text of its own: a copy of a set or a number
  // (an iterator's, an assignment's) leaves its own text empty at once.
  RQValue(const RQValue& other)
      : m_type(other.m_type), m_int(other.m_int), m_real(other.m_real), m_elements(other.m_elements) {
    if (!other.m_text.empty()) m_text = other.m_text;
  }
  RQValue(RQValue&&) noexcept = default;
  RQValue& operator=(const RQValue& other) {
    m_type = other.m_type;
    m_int = other.m_int;
    if (!other.m_text.empty() || !m_text.empty()) m_text = other.m_text;
    m_real = other.m_real;
    m_elements = other.m_elements;
    return *this;
  }
  RQValue& operator=(RQValue&&) noexcept = default;
  virtual ~RQValue();

  static RQValue OfReal(double x);
  static RQValue OfInteger(int n);
  static RQValue OfLogical(bool b);
  static RQValue OfSpec(int code);

  unsigned short ValueType() const { return m_type; }
  bool IsSet() const { return (m_type & kvSet) != 0; }

  // Scalar access (with conversions between numbers; a text gives atof/atoi).
  // A value of the kind asked for is read inline, any other converted out
  // of line.
  const char* String() const;
  // A text value's text where the value holds it (what Text() gives of it);
  // empty for a value of any other kind.
  std::string_view StringView() const { return m_type == kvString ? std::string_view(m_text) : std::string_view(); }
  int Integer() const {
    return m_type == kvInteger || m_type == kvLogical || m_type == kvSpec ? m_int : ConvertedInteger();
  }
  double Real() const { return m_type == kvReal ? m_real : ConvertedReal(); }
  bool Logical() const;

  // Set access; index 0 is the first element in set order.
  int SetSize() const {
    return IsSet() && m_elements ? static_cast<int>(m_elements->strs.size() + m_elements->ints.size()) : 0;
  }
  const char* String(int i) const;
  int Integer(int i) const;
  const std::vector<std::string>& Strings() const { return (m_elements ? *m_elements : NoElements()).strs; }
  const std::vector<int>& Integers() const { return (m_elements ? *m_elements : NoElements()).ints; }
  // Why a range of this set was left out for asking more elements than a set
  // may have ("the integer range 1..2147483647 has ..."); empty when none was.
  const std::string& RefusedRange() const { return (m_elements ? *m_elements : NoElements()).refused; }
  // Whether a range was left out so: read inline, a value without elements
  // (an empty set, a scalar) answering at once.
  bool AnyRefusedRange() const { return m_elements && !m_elements->refused.empty(); }
  // Whether the two values share one block of elements, or neither has one:
  // then they hold the same elements in the same spelling.
  bool SharesElements(const RQValue& other) const { return m_elements == other.m_elements; }
  // Adds one text to a text set (or to a set of no element kind yet, which
  // becomes a text set) within its own elements, where no other value shares
  // them: a set that grows one name at a time (a multiport's connections)
  // then costs each name its place, not a copy of every name. False,
  // changing nothing, where the value has no elements of its own yet, shares
  // them, is an integer set or holds the text (ignoring case); `at` gets the
  // text's position otherwise. The elements keep the one added, for a record
  // of them as they were (HeldElements::Mark) to be told it.
  bool AddToOwnElements(const char* text, std::size_t& at);

  // Set algebra: union, difference, intersection with another set, one text
  // or one integer.
  RQValue& operator+=(const RQValue& other);
  RQValue& operator+=(const char* element);
  RQValue& operator+=(int element);
  RQValue& operator-=(const RQValue& other);
  RQValue& operator-=(const char* element);
  RQValue& operator-=(int element);
  RQValue& operator*=(const RQValue& other);
  bool operator==(const RQValue& other) const;
  bool operator!=(const RQValue& other) const { return !(*this == other); }
  // Membership: nonzero when the text (compared ignoring case) or the integer
  // is an element of this set; for a scalar, equality.
  int operator>=(const char* element) const;
  int operator>=(int element) const;
  // Empties a set (keeping its element kind) or resets a scalar.
  void Clear(int);

  // Case-insensitive comparison of two texts; 0 when equal. Null reads as "".
  static int CompareCI(const char* a, const char* b);

  // Readable form: a number, a text, or a set as {a, b, c}.
  std::string Text() const;
  // The first `most` bytes of the readable form, with the bytes of the whole
  // in `size`: a set's text is built only as far as `most`, the rest of its
  // elements counted.
  std::string Text(std::size_t most, std::size_t& size) const;
  // The readable form as a message names the value: a set by its first
  // kvt::kMostNamesListed elements with the others counted ("{a, b, c, d, e
  // and 995 more}", as kvt::NamesAndMore lists names), so that a message
  // about a set of thousands stays a line; any other value as Text.
  std::string MessageText() const;
  // The literal set text of a set (each element followed by a double quote).
  std::string LiteralText() const;

 protected:
  // A set's elements, shared by the copies of the value.
  struct Elements {
    std::vector<std::string> strs;
    std::vector<int> ints;
    // Why the elements of a range were left out (it asked for more than a
    // set may have); empty otherwise.
    std::string refused;
    // A number given anew (from one counter) each time the elements are
    // taken to be changed (Own), and, where the last change was one text
    // added by AddToOwnElements, the number before it and the text's
    // position (grownFrom 0: it was some other change).
    unsigned long version = 0;
    unsigned long grownFrom = 0;
    std::size_t grownAt = 0;
  };
  static const Elements& NoElements();
  int ConvertedInteger() const;
  double ConvertedReal() const;
  // This value's elements to change: copied first while shared, made when
  // there are none.
  Elements& Own();
  void Normalise();
  bool CheckSetKinds(const RQValue& other, const char* op);
  // Keeps the elements that are in the other set (inOther) or that are not.
  RQValue& Keep(const RQValue& other, const char* op, bool inOther);

  // The kind and the integer side by side, in the room the table pointer
  // leaves before the next eight bytes.
  unsigned short m_type = kvNone;
  int m_int = 0;
  std::string m_text;
  double m_real = 0.0;
  std::shared_ptr<Elements> m_elements;  // null: none

 public:
  // A set's elements held apart from the rest of the value, shared with it:
  // what a record of an assigned set keeps, its text written when asked.
  class HeldElements {
   public:
    const std::vector<std::string>& Strings() const { return (m_elements ? *m_elements : NoElements()).strs; }
    const std::vector<int>& Integers() const { return (m_elements ? *m_elements : NoElements()).ints; }
    // Whether both hold the same elements by sharing them (or both none).
    bool Shares(const HeldElements& other) const { return m_elements == other.m_elements; }
    // The text the set's Text() gives.
    std::string Text() const;
    // Whether `next` holds these elements, as spelled here, and one more
    // besides: that one alone in `more`. A set that grows one element at a
    // time (a multiport's names, one for each connection) is then kept by its
    // records as one element each, not as a copy of the whole each time.
    bool GrowsByOne(const HeldElements& next, HeldElements& more) const;
    // These elements and those of `more` (each a set GrowsByOne gave, of
    // elements these lack), in set order.
    HeldElements With(const std::vector<const HeldElements*>& more) const;
    // A look at these elements as they stand that does not hold them: a
    // value may change them in place after it (AddToOwnElements), which it
    // may not while they are held.
    class Mark {
     private:
      friend class HeldElements;
      std::weak_ptr<const Elements> m_elements;
      unsigned long m_version = 0;
    };
    Mark Marked() const;
    // GrowsByOne from the elements as the mark saw them: these are those
    // very elements with one text added in place since, or a copy of them,
    // unchanged since the mark, with one element more. False where the
    // elements the mark saw are gone or changed otherwise.
    bool GrewByOneSince(const Mark& mark, HeldElements& more) const;

   private:
    friend class RQValue;
    std::shared_ptr<Elements> m_elements;
  };
  HeldElements HoldElements() const {
    HeldElements held;
    held.m_elements = m_elements;
    return held;
  }
};

// What a set parameter yields. Built from the type code 8 it is the empty set
// of no element kind yet; from one integer or one text, that one element.
class KX_SetValue : public RQValue {
 public:
  explicit KX_SetValue(unsigned short type) { m_type = static_cast<unsigned short>(type | kvSet); }
  explicit KX_SetValue(int element);
  explicit KX_SetValue(const char* element);
  KX_SetValue(const RQValue& set);
  KX_SetValue(const KX_SetValue&) = default;
  KX_SetValue(KX_SetValue&&) noexcept = default;
  KX_SetValue& operator=(const RQValue& other);
  KX_SetValue& operator=(const KX_SetValue& other) = default;
  KX_SetValue& operator=(KX_SetValue&&) noexcept = default;
};

namespace kvt {
// The times this thread took a copy of a set's elements to change them
// (they were shared with another value): the work a set grown one element
// at a time is held to.
unsigned long SetElementsCopied();
// The times this thread asked whether a value is an element of a set: the
// work a walk over the tuples of index sets is held to.
unsigned long SetMembershipTests();
// The elements this thread moved up to make room for a text added to a
// set's elements in place (AddToOwnElements: those after its place): a set
// grown a name at a time moves them all for each name that sorts first.
unsigned long SetElementsMovedInPlace();
// A real as records and readable values show it: printf's "%.10g".
std::string FormatReal(double x);
// A count with its noun as messages show it: "1 equation", "2 equations".
std::string Counted(long long n, const char* one, const char* many);

// Elements a set may have: a range such as 1..2147483647 would otherwise
// claim all the storage there is. A range beyond it is reported and left out.
extern const long kMostSetElements;
}  // namespace kvt

// Integer set: the range lo..hi (empty whenever hi < lo, at either end of
// the integer range too), a literal text, or a copy.
class KX_IntSetValue : public KX_SetValue {
 public:
  // The empty range (a loop's, a set of no element) is made here in the
  // caller; any other by TakeRange.
  KX_IntSetValue(int lo, int hi) : KX_SetValue(static_cast<unsigned short>(kvIntegerSet)) {
    if (hi >= lo) TakeRange(lo, hi);
  }
  explicit KX_IntSetValue(const char* literal);
  KX_IntSetValue(const RQValue& set);

 private:
  // Gives the value the elements of lo..hi (as the constructor reads the
  // pair).
  void TakeRange(int lo, int hi);
  // The elements of lo..hi for lo 0 or 1 and at most kSharedRangeSize
  // elements, made once and shared by every such value (a set of one
  // element, a small index set given again in every round); null for any
  // other range.
  static constexpr int kSharedRangeSize = 16;
  static std::shared_ptr<Elements> SharedRange(int lo, int hi);
};

// String set: a literal text or a copy.
class KX_StrSetValue : public KX_SetValue {
 public:
  explicit KX_StrSetValue(const char* literal);
  // The set of these texts (sorted once; the first spelling of texts equal
  // but for case is kept).
  explicit KX_StrSetValue(std::vector<std::string> texts);
  KX_StrSetValue(const RQValue& set);
};

// Walks a set value in set order. Next() moves to the next element and is
// false at the end; Reset() rewinds to before the first element.
// An iterator over a whole range lo..hi (KX_IntegerSetIter(lo, hi)) holds
// the range's ends, not its elements: a loop that walks 1..s-1 for each s
// costs nothing per pass beyond its steps. The set it walks is made only
// when Set() is asked for.
class KX_SetIter {
 public:
  explicit KX_SetIter(const RQValue& set);
  virtual ~KX_SetIter();
  bool Next() {
    const int size = Elements();
    if (m_pos < size) ++m_pos;
    return m_pos < size;
  }
  void Reset() { m_pos = -1; }
  int Elements() const { return m_rangeSize >= 0 ? m_rangeSize : m_set.SetSize(); }
  bool Valid() const { return m_pos >= 0 && m_pos < Elements(); }
  const RQValue& Set() const { return m_rangeSize >= 0 ? RangeSet() : m_set; }

 protected:
  // Over the integer range lo..hi: its ends alone when it is a whole range
  // a set would hold (not empty, within a set's most), else the set
  // KX_IntSetValue(lo, hi) makes.
  KX_SetIter(int lo, int hi);
  // The set of the range, made on first need.
  const RQValue& RangeSet() const;
  mutable RQValue m_set;
  int m_pos = -1;
  int m_rangeFirst = 0;
  int m_rangeSize = -1;  // -1: the iterator walks m_set
};

class KX_IntegerSetIter : public KX_SetIter {
 public:
  explicit KX_IntegerSetIter(const RQValue& set);
  explicit KX_IntegerSetIter(const char* literal);
  KX_IntegerSetIter(int lo, int hi);
  int v() const { return Integer(); }
  int fv() const { return Integer(); }
  // The element at the iterator: read at once inside the range or the set's
  // integers.
  int Integer() const {
    if (m_rangeSize >= 0) return m_pos >= 0 && m_pos < m_rangeSize ? m_rangeFirst + m_pos : IntegerOutside();
    const std::vector<int>& ints = m_set.Integers();
    return m_pos >= 0 && static_cast<std::size_t>(m_pos) < ints.size() ? ints[static_cast<std::size_t>(m_pos)]
                                                                       : IntegerOutside();
  }

 private:
  // Outside the set's integers: 0, with a diagnostic when outside the set
  // (a text set's iterator read as integers gives 0).
  int IntegerOutside() const;
};

class KX_StringSetIter : public KX_SetIter {
 public:
  explicit KX_StringSetIter(const RQValue& set);
  explicit KX_StringSetIter(const char* literal);
  const char* v() const { return String(); }
  const char* fv() const { return String(); }
  const char* String() const;
};

// The carrier of one assignment: a value with its tag, level and statement
// number; the two-argument forms (value, tag) hold default values and carry no
// level or statement.
class KX_Value {
 public:
  enum Form { FormDouble, FormSpec, FormSet, FormText, FormInt, FormRQValue, FormBool };

  KX_Value(double value, unsigned tag, unsigned level, int statement);
  KX_Value(KX_SpecType code, unsigned tag, unsigned level, int statement);
  KX_Value(const KX_SetValue& set, unsigned tag, unsigned level, int statement);
  KX_Value(const char* text, unsigned tag, unsigned level, int statement);
  KX_Value(int value, unsigned tag, unsigned level, int statement);
  KX_Value(const RQValue& value, unsigned tag, unsigned level, int statement);
  KX_Value(bool value, unsigned tag, unsigned level, int statement);

  KX_Value(double value, unsigned tag);
  KX_Value(const KX_SetValue& set, unsigned tag);
  KX_Value(const char* text, unsigned tag);
  KX_Value(int value, unsigned tag);
  KX_Value(bool value, unsigned tag);
  virtual ~KX_Value();

  // Gives the cell a new value of the same carrier (a procedure's write-back
  // reuses one cell for every assignment of its pass).
  void ResetValue(double value);
  void ResetValue(const char* text);

  Form form() const { return m_form; }
  const char* FormName() const;
  const RQValue& value() const { return m_value; }
  unsigned tag() const { return m_tag; }
  // Levels compare as signed numbers (a base class assigns at level - 1).
  int level() const { return static_cast<int>(m_level); }
  int statement() const { return m_statement; }

 private:
  Form m_form;
  RQValue m_value;
  unsigned m_tag = 0;
  unsigned m_level = 0;
  int m_statement = 0;
};

// Join of two texts, alive for one statement.
class KX_Concat {
 public:
  KX_Concat(const char* a, const char* b);
  operator const char*() const { return m_text.c_str(); }

 private:
  std::string m_text;
};
