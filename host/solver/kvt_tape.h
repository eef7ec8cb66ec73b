// An equation's tree laid out flat for the solver's repeated evaluations: its
// nodes in postfix order (every operand before its operator), each with the
// places of its operands. A forward pass over the tape gives the residual and
// keeps each node's value; a reverse pass from those values gives the
// partials with respect to every variable of the equation at once (reverse
// mode), in work proportional to the tree's nodes however many variables it
// has. The values stand until the next forward pass, so the partials at a
// point whose residual was already had cost the reverse pass alone.
//
// The tape gives the values EvaluateTree gives for the same tree, and its
// partials are the operator table's, summed over the paths from the root to
// each leaf in another order than the one-walk forward form (they agree to
// rounding).
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "kvt_model.h"

namespace kvt {

// A line of memory, and a request for the lines that hold the first `bytes`
// bytes at `at` (with write intent where `kWrite`), for a pass that reads
// them next.
constexpr std::size_t kLine = 64;
template <bool kWrite = false>
inline void AskForBytes(const void* at, std::size_t bytes) {
  const char* first = static_cast<const char*>(at);
  for (std::size_t b = 0; b < bytes; b += kLine) __builtin_prefetch(first + b, kWrite ? 1 : 0);
}

// The tapes of many equations, kept end to end in a few flat arrays (the
// tapes of a solve are laid out in the order the equations are first used,
// so a block's evaluations walk its tapes in one run of memory, and a tape
// costs no storage of its own).
class EquationTapes {
 public:
  // Lays a tree out as a new tape and gives its number. slotOf[k] is, for
  // the k-th variable leaf of the tree in prefix order, the place of its
  // partial in what Partials writes, or -1 for a leaf whose partial is not
  // wanted. A tree that is not one complete prefix tree (or has an operator
  // code the table does not know) makes a tape whose evaluation always
  // fails, as EvaluateTree's does.
  // unknownOf[k], where given and not -1, is that leaf's place in the
  // array of values ReadUnknownsFrom names: the leaf's value is read there
  // instead of from its variable.
  int Add(const Tree& tree, const std::vector<int>& slotOf, const std::vector<int>& unknownOf = {}) {
    return Add(tree, slotOf.data(), slotOf.size(), unknownOf.data(), unknownOf.size());
  }
  // The same from arrays: `slots` entries of slotOf, `unknowns` of unknownOf.
  int Add(const Tree& tree, const int* slotOf, std::size_t slots, const int* unknownOf, std::size_t unknowns);
  // The array the leaves laid out with a place among the unknowns read their
  // values from; whoever sets it keeps each entry equal to its variable's
  // value whenever a tape is evaluated (it lets a block's evaluations read
  // one array instead of every variable's object). Where `numbers` is
  // true, every leaf laid out with a place is a variable of a number (the
  // solver's unknowns are): its object is not asked whether it holds a text
  // (a read of every variable's object as the tapes are laid out); else a
  // text variable given a place still reads its text from its object.
  void ReadUnknownsFrom(const double* values, bool numbers = false) {
    m_unknownValues = values;
    m_placesAreNumbers = numbers;
  }
  // Room for this many tapes of this many nodes in all, made before they
  // are laid out (their arrays then grow without being copied along the
  // way).
  void Reserve(std::size_t nodes, std::size_t tapes = 0);

  // The tree's value at the members' current values; false where the tree is
  // not complete or the value is not finite.
  bool Evaluate(int tape, double& value);
  // The partials at the point of the tape's last Evaluate: d[slot] for every
  // slot (d holds `slots` entries, each set here; a slot no varying path
  // reaches gets 0). Not finite where an operator's partial is not.
  void Partials(int tape, double* d, std::size_t slots);
  // The same partials as a row's entries: entries[k] (of `slots`) becomes
  // {unknowns[k], d[k]}, each sum taken in the same order.
  void Partials(int tape, std::pair<int, double>* entries, const int* unknowns, std::size_t slots);

  // The size of the tree's terms at the point of the tape's last Evaluate,
  // from the values that pass left on the tape: the bound on the
  // residual's magnitude that its terms give, each term at its own value.
  // A sum's terms add their sizes, a product multiplies them, a quotient
  // divides its numerator's by the divisor's value; any other operator
  // carries its operands' sizes through its partial derivatives (never
  // less than its own value), except that a number written in the tree (an
  // exponent, a constant argument) is exact and carries none. A sum that is
  // an operand of a product, a quotient or another operator is a factor:
  // it weighs its value, and, where it varies with the unknowns, at least
  // cancelShare of its operands' sizes (the share of them its rounding can
  // be resolved to); a factor that cancels makes its term small, not its
  // operands' sum large. The size is at least the residual's magnitude,
  // is zero only where every term is, and follows
  // the units of the terms: no variable's scale enters it.
  // Infinite for a tape that does not evaluate, one that holds a text (a
  // comparison of texts) or a variable leaf without its variable, and where
  // the size is not finite.
  double TermSize(int tape, double cancelShare = 1.0);

  bool Valid(int tape) const { return m_tapes[static_cast<std::size_t>(tape)].valid; }
  // Whether its evaluation reads any value but those of the array of
  // unknowns' values and the numbers written in it: a text, or a variable
  // leaf read from its variable (or without one).
  bool ReadsObjects(int tape) const {
    const Tape& t = m_tapes[static_cast<std::size_t>(tape)];
    return t.texty || t.unnamed || t.fromObjects;
  }
  std::size_t Nodes(int tape) const { return m_tapes[static_cast<std::size_t>(tape)].count; }
  // Asks for a tape's lines ahead of its evaluation, in two steps, the
  // second reading what the first asked for: its record, then its first
  // nodes and their values.
  void AskForRecord(int tape) const { __builtin_prefetch(&m_tapes[static_cast<std::size_t>(tape)]); }
  void AskForNodes(int tape) const {
    const Tape& t = m_tapes[static_cast<std::size_t>(tape)];
    constexpr std::size_t kLines = 3;
    AskForBytes(m_nodes.data() + t.first, std::min(t.count * sizeof(Node), kLines * kLine));
    AskForBytes<true>(m_values.data() + t.first, std::min(t.count * sizeof(double), kLines * kLine));
  }
  // Bytes a tape holds per node laid out (with its share of operands).
  static constexpr std::size_t kBytesPerNode = 64;

 private:
  // A tape's node, 16 bytes: an operator's code and a variable leaf's slot
  // share their place, and so do an operator's operands and a leaf's value
  // (a number, a text, a variable or its place among the unknowns): no node
  // has both. It has no initialisers, so the room made for a tape is not
  // written before Add writes each node once, every field its kind reads.
  struct Operands {
    int first;  // m_operands[first .. first + count), tape-relative node numbers
    int count;
  };
  // What a numeric evaluation does at a node, told from its kind, its
  // operator and its count of operands as it is laid out, so that the pass
  // over the nodes takes one branch for each.
  enum class Step : unsigned char {
    Placed,   // a variable leaf read from the array of values
    Object,   // a variable leaf read from its variable (0 without one)
    Real,     // a number written in the tree
    Integer,  // an integer or an index
    Add,      // the four operators of two operands done in place
    Sub,
    Mul,
    Div,
    Binary,  // any other operator of two operands, by the table
    Unary,   // an operator of one operand, by the table
    Time,    // the time, an operator without operands
    Run,     // any other count of operands (a run), by the table
  };
  struct Node {
    TreeNode::Kind kind;
    bool varies;  // some variable with a slot is below it
    bool placed;  // a variable leaf read from m_unknownValues[unknown], not from its variable
    Step step;    // what Evaluate does at it (a text's node is evaluated by EvaluateTexts)
    union {
      int op;    // an operator's code
      int slot;  // a variable leaf's place among the partials, or -1
    };
    union {
      Operands list;     // an operator's operands (none for the time)
      int unknown;       // a placed variable leaf's place in m_unknownValues
      KX_VarParam* var;  // a variable leaf's variable, where it is not placed (null: no variable)
      double real;
      int integer;
      const char* text;
    };
  };
  static_assert(sizeof(Node) <= 16, "a tape's nodes are most of its storage");
  static Step BinaryStep(int op);
  // 16 bytes: its nodes' places are 32-bit numbers, as the operands' places
  // among them (Operands) are.
  struct Tape {
    std::uint32_t first = 0, count = 0;  // its nodes: m_nodes[first .. first + count)
    bool valid = false;
    bool texty = false;        // a text leaf or a text variable is in the tree
    bool unnamed = false;      // a variable leaf without its variable is in the tree
    bool fromObjects = false;  // a variable leaf is read from its variable, not from the array of values
    bool evaluated = false;    // its nodes' values are written (by an evaluation, or cleared)
  };
  static_assert(sizeof(Tape) <= 16, "a solve keeps a tape's record for every equation sent");
  // The values of a tape read before its first evaluation: 0, as they
  // are not written as it is laid out.
  void Unevaluated(Tape& tape);
  // The reverse pass of Partials, writing each slot's partial where `d`
  // (indexed by slot, cleared first) puts it.
  template <typename Out>
  void Reverse(int tape, const Out& d);
  // The operand values of node n of a tape whose nodes start at `base`.
  const double* Args(const Node& n, const double* values);
  // Evaluate's pass over a tape that holds texts.
  bool EvaluateTexts(const Tape& tape, double& value);

  // The storage of an array whose room is made without writing it: the
  // entries a tape keeps are written as it is laid out, and the room after
  // the tapes is never read.
  template <typename T>
  struct Unwritten : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = Unwritten<U>;
    };
    Unwritten() = default;
    template <typename U>
    Unwritten(const Unwritten<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };

  std::vector<Tape> m_tapes;
  // Makes `array` hold at least `needed` entries, the first `used` of them
  // kept (those in use; the rest is room, not written). Inline where the
  // room is there, as it is for every tape but the few that grow the
  // arrays (Grow).
  template <typename Array>
  static void MakeRoom(Array& array, std::size_t used, std::size_t needed) {
    if (array.size() < needed) Grow(array, used, needed);
  }
  template <typename Array>
  static void Grow(Array& array, std::size_t used, std::size_t needed);

  // The arrays of nodes, operands and values hold the tapes' entries, the
  // first m_usedNodes (m_usedOperands), and room after them.
  std::vector<Node, Unwritten<Node>> m_nodes;
  std::vector<int, Unwritten<int>> m_operands;
  std::vector<double, Unwritten<double>>
      m_values;  // each node's value at its tape's last evaluation (0 before it, once read)
  std::size_t m_usedNodes = 0, m_usedOperands = 0;
  std::vector<const char*> m_texts;  // each node's text value (for comparisons); sized where a tape has texts
  std::vector<double> m_adjoints;    // reverse pass: d root / d node, for the tape being differentiated
  std::vector<double> m_sizes;       // each node's size of terms, for the tape being sized
  std::vector<double> m_args, m_partials;
  const double* m_unknownValues = nullptr;
  bool m_placesAreNumbers = false;
  // Scratch of laying a tree out, sized to the largest tree laid out (the
  // nodes made and not taken, with room beyond it for the most operands an
  // operator takes).
  struct Open {
    int op;
    std::uint32_t from;   // its first operand among the nodes made and not taken
    const int* closesAt;  // where their end stands once all its operands are made (null: a run)
  };
  std::vector<Open> m_open;
  std::vector<int> m_made;
};

}  // namespace kvt
