// The base library's expressions: nodes taken from an arena lay out as
// nodes taken from the heap, and the arena in force follows the scopes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kvt_symbolic.h"

using kvt::Sym;

namespace {

// An expression with a subexpression used twice, a run and operators of
// one and two operands.
Sym Build(const Sym& t) {
  const Sym shared = t + 273.15;
  return kvt::Sum({shared * 2.0, kvt::Exp(shared / 3.0), -t}) - kvt::Clamp(shared, 1.0, 5.0);
}

// The prefix layout, node by node.
std::string Laid(const Sym& e) {
  kvt::Tree tree;
  e.AppendPrefix(tree);
  std::ostringstream out;
  for (const kvt::TreeNode& n : tree) {
    if (n.kind == kvt::TreeNode::Op)
      out << "op" << n.op << ' ';
    else
      out << n.real << ' ';
  }
  return out.str();
}

TEST(Expressions, ArenaNodesLayOutAsHeapNodes) {
  const Sym t(4.0);
  const std::string once = Laid(Build(t));
  const std::string twice = Laid(Build(Build(t)));
  ASSERT_NE(once.find("op"), std::string::npos);
  {
    kvt::SymArena outer;
    const Sym made = Build(t);
    EXPECT_EQ(Laid(made), once);
    {
      // Nodes of both arenas in one expression.
      kvt::SymArena nested;
      EXPECT_EQ(Laid(Build(made)), twice);
    }
    // The outer arena is in force again: its expressions do not take room
    // from the nested one's blocks, given back when it ended (the address
    // checker reports any such use).
    for (int i = 0; i < 300; ++i) EXPECT_EQ(Laid(Build(made)), twice);
  }
  // No arena lives: the nodes come from the heap.
  const Sym after = Build(t);
  EXPECT_EQ(Laid(after), once);
  EXPECT_EQ(Laid(Build(after)), twice);
}

}  // namespace
