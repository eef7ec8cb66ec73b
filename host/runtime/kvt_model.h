// Model bases of the runtime: equation bookkeeping (groups, nonzeros,
// conditional branches), the expression builder that receives equation
// trees, internal connections, and the host's checks of what it receives.
#pragma once
#include <forward_list>
#include <memory>
#include <string>
#include <vector>

#include "kvt_eop.h"
#include "kvt_varparam.h"

class KX_ModelType;
class KX_ProcedureType;

// An equation that a procedure object makes; the host asks it for its
// residual and its variables instead of walking a tree.
class KX_EquationType : public KX_PtrVectorObject {
 public:
  // Residual of the equation with the current values; false when it cannot
  // be evaluated (the routine failed).
  virtual bool EquationResidual(double& residual) = 0;
  // Readable form for the printer.
  virtual std::string Describe() const = 0;
  // The variables the equation depends on.
  virtual void EquationVariables(std::vector<KX_VarParam*>& out) const = 0;
  // Partial derivatives of the residual with respect to the variables that
  // EquationVariables lists, in that order, at the current values. An
  // equation that has none of its own answers false: the solver then
  // differentiates it by finite differences of EquationResidual.
  virtual bool EquationDerivatives(std::vector<double>& out) {
    out.clear();
    return false;
  }
};

namespace kvt {

// One node of a tree as the host received it: an operator code, or one leaf
// value as its kind says.
struct TreeNode {
#define KX_TREE_NODE_KIND(kind) kind,
  enum Kind : unsigned char { KX_TREE_NODE_KINDS(KX_TREE_NODE_KIND) } kind = Op;
#undef KX_TREE_NODE_KIND
  // A variable leaf's object as the host found it when it received the
  // leaf (an object's kinds and whether it holds a text are fixed by its
  // class): a pass over a large problem's leaves then reads a variable's
  // mark alone and nothing of any other object. Unrecorded (a node made
  // elsewhere than where the host receives leaves): the object is read to
  // tell. In the room the node's alignment leaves after its kind: no node
  // grows.
  enum class Leaf : unsigned char { Unrecorded, Other, Text, Variable, RealVariable };
  Leaf leaf = Leaf::Unrecorded;
  int op = 0;
  union {
    KX_VarParam* var = nullptr;
    double real;
    int integer;       // an integer literal, or a loop's current element (Index)
    const char* text;  // held by the model that received the tree
  };
};
using Tree = std::vector<TreeNode>;
// What a variable leaf's object is (TreeNode::leaf), read from the object.
TreeNode::Leaf LeafOf(KX_VarParam* object);

struct SentEquation {
  std::string label;
  int index = 0;
  int group = 0;
  Tree tree;
  KX_EquationType* procedure = nullptr;  // a procedure's equation (held)
  int nonzeros = 0;                      // pattern entries written for it
  bool joins = false;                    // an equation of a connection: one end's variable less the other's
  // Its nodes, as they were received, make one complete prefix tree that
  // CheckTree passes: the check after the expressions need not walk it.
  bool checked = false;
};

// A node of the equation structure: one equation, or one equation-level IF
// with its two branches.
struct SentItem {
  bool isIf = false;
  int index = 0;  // equation index (for an IF: the count at the IF)
  int ref = 0;    // into equations or conditions
};

struct SentCondition {
  std::string label;
  int level = 0;
  int countAtIf = 0;
  int index = -1;  // equation the condition's nodes are addressed to
  Tree tree;
  std::vector<SentItem> thenItems;
  std::vector<SentItem> elseItems;
};

struct SentConnection {
  std::string label;
  std::string connection, first, second;
  int group = 0;
  int equations = 0;
};

// One entry of the sequence announced by SetUpEquations or sent by
// JacPattern, compared entry by entry by the agreement check.
struct SequenceEntry {
  enum Kind { Equation, Branch, Connection, Procedure } kind = Equation;
  int group = 0;
  int count = 0;  // equations of a connection or procedure run
  std::string label;
  std::vector<const void*> leaves;  // variables (or index leaves) in order
  std::vector<int> indexValues;     // values of index leaves, same order
  int nonzeros = 0;                 // pattern entries of a procedure run
};

// A sequence announced or sent, kept flat: a record per entry, and the
// leaves (and index leaves' values) of all its entries end to end, an
// entry's own from where it starts to where the next one does. An entry
// then costs no storage of its own, however many a large model makes.
struct FlatSequence {
  struct Entry {
    SequenceEntry::Kind kind = SequenceEntry::Equation;
    int group = 0;
    int count = 0;
    int nonzeros = 0;
    int equation = -1;                        // the sent equation whose label the entry carries; -1: none
    std::size_t leaves = 0, indexValues = 0;  // where its leaves and values start
  };
  std::vector<Entry> entries;
  std::vector<const void*> leaves;
  std::vector<int> indexValues;

  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  // A new last entry, its leaves to come. Made in its place: an entry
  // made apart would be copied in by reads across the narrower writes
  // that made it, which wait for them to land.
  Entry& Add(SequenceEntry::Kind kind, int group, int count = 0) {
    Entry& e = entries.emplace_back();
    e.kind = kind;
    e.group = group;
    e.count = count;
    e.leaves = leaves.size();
    e.indexValues = indexValues.size();
    return e;
  }
  // Entry k's leaves and values: [first, last).
  std::size_t LeavesEnd(std::size_t k) const { return k + 1 < entries.size() ? entries[k + 1].leaves : leaves.size(); }
  std::size_t ValuesEnd(std::size_t k) const {
    return k + 1 < entries.size() ? entries[k + 1].indexValues : indexValues.size();
  }
  std::size_t LeafCount(std::size_t k) const { return LeavesEnd(k) - entries[k].leaves; }
  void Clear() {
    entries.clear();
    leaves.clear();
    indexValues.clear();
  }
  void Release() {
    std::vector<Entry>().swap(entries);
    std::vector<const void*>().swap(leaves);
    std::vector<int>().swap(indexValues);
  }
};

// A model's sequences, announced and sent, and the lists of their entries
// made for the readers that ask for them: made for a model when it first
// announces or sends, and given back whole once compared (ReleaseSequences).
struct SequenceRecords {
  FlatSequence announced, sent;
  std::vector<SequenceEntry> announcedList, sentList;
  bool listsCurrent = false;
};

// One procedure call handed to the runtime (AddProcCall), with what its
// equations carried: the statement's label, number and flag.
struct ProcedureCallRecord {
  KX_ProcedureType* procedure = nullptr;  // held; null for a call without outputs
  int group = 0;
  std::string label;
  int callSite = 0;
  int flag = 0;
  int equations = 0;
};

// Evaluated equation.
struct Residual {
  std::string label;
  int index = 0;
  int group = 0;
  double value = 0.0;
  bool ok = true;
};

// The pattern buffers the cursors of JacPattern point into; the host writes
// one entry per variable leaf and refuses to write outside them.
void SetPatternBuffers(int* first, int* firstEnd, int* second, int* secondEnd);

// Readable infix form of a tree.
std::string PrintTree(const Tree& tree);
// Checks that a tree is one complete prefix tree; "" when it is.
std::string CheckTree(const Tree& tree);
// Value of a tree with the members' current values.
double EvaluateTree(const Tree& tree, bool& ok);
// The first operation of a tree, evaluated at the values its leaves hold,
// that gives no finite number from finite operands, with its operands'
// values and why ("(-0.5) ^ 0.5: a negative base raised to a power that is
// not a whole number"); empty when there is none.
std::string FailedOperation(const Tree& tree);
// Derivative of a tree with respect to one variable (by the operator table's
// partial derivatives).
double DifferentiateTree(const Tree& tree, const KX_VarParam* var);
// Derivatives of a tree with respect to each of several variables, in one
// walk of it: d[k] is the derivative with respect to vars[k], exactly as
// the one-variable form gives it.
void DifferentiateTree(const Tree& tree, const std::vector<const KX_VarParam*>& vars, std::vector<double>& d);
// The value of a tree, exactly as EvaluateTree gives it, and its derivatives
// as DifferentiateTree gives them, in one walk.
double EvaluateTree(const Tree& tree, const std::vector<const KX_VarParam*>& vars, std::vector<double>& d, bool& ok);

// The current time of the simulation (OpTime).
double SimulationTime();
void SetSimulationTime(double t);

}  // namespace kvt

namespace kvt {
// The nodes of the equation a model is receiving, and what they make so far.
struct Receipt;
}  // namespace kvt

// Expression builder of a model object.
class KX_ModelExtensions {
 public:
  virtual ~KX_ModelExtensions();
  virtual void ResetExpressions() = 0;
  virtual void AddOp(EOp op, int index) = 0;
  virtual void AddTerm(KX_VarParam& term, int*& first, int*& second, int index) = 0;
  virtual void AddTerm(double value, int index) = 0;
  virtual void AddTerm(int value, int index) = 0;
  virtual void AddTerm(const char* text, int index) = 0;
  virtual void AddTerm(KX_IntegerSetIter& loopIndex, int*& first, int*& second, int index) = 0;
  virtual void AddCondExpress(int countAtIf, const char* label, int level) = 0;
  virtual void EndCondExpress(int index) = 0;
  // Opens the pattern of procedure equation `index`, element `element` of the
  // procedure's outputs: the AddTerm calls that follow are its pattern.
  virtual void AddProcExpression(KX_ProcedureType* procedure, int element, int index, const char* label) = 0;
};

// Object returned by the expression form of Connection.
class KX_Connection {
 public:
  KX_Connection(KX_Container& first, KX_Container& second, int group, int entry);
  // Adds one equation per pair of like-named variables of the two ports.
  void AddEquations(KX_ModelType* model, int*& first, int*& second, int& count, const char* label);

 private:
  KX_Container& m_first;
  KX_Container& m_second;
  int m_group;
  int m_entry;
};

class KX_ModelType : public KX_Container, public KX_ModelExtensions {
 public:
  KX_ModelType();
  KX_ModelType(const KX_ModelType& other);
  KX_ModelType& operator=(const KX_ModelType& other);
  ~KX_ModelType() override;

  // The last equation group in use; the runtime raises it as groups are used.
  static int m_stLastGroup;

  // ---- equation set-up (announcements)
  virtual int SetUpEquations();
  void SetGroupLimits(int group);
  void AddNonZero(KX_VarParam& term);
  void AddNonZero(KX_SetIter& loopIndex);
  void AddConditional();
  int SetLocalEqnCount(int count);
  // A procedure's contribution to the announcements (its equations and pattern
  // entries), made on the owner it counts against. The pattern entries are
  // kept for the agreement check only: the model adds them to m_lNonZeros.
  void AnnounceProcedure(int group, int equations, int nonzeros);
  // Pattern entries the object adds beside its announced terms (procedures).
  long m_lNonZeros = 0;

  // ---- expressions
  void AddEquation(const char* label, int& count, int group);
  void AddEquation(KX_EquationType* equation, int& count, int group, const char* label);
  void ResetExpressions() override;
  void AddOp(EOp op, int index) override;
  void AddTerm(KX_VarParam& term, int*& first, int*& second, int index) override;
  void AddTerm(double value, int index) override;
  void AddTerm(int value, int index) override;
  void AddTerm(const char* text, int index) override;
  void AddTerm(KX_IntegerSetIter& loopIndex, int*& first, int*& second, int index) override;
  void AddCondExpress(int countAtIf, const char* label, int level) override;
  void EndCondExpress(int index) override;
  void AddProcExpression(KX_ProcedureType* procedure, int element, int index, const char* label) override;
  // Hands the runtime a procedure call (null when the call has no output
  // element); the runtime keeps a reference until the expressions are reset.
  void AddProcCall(KX_ProcedureType* procedure, int group);

  // ---- internal connections: assignment, set-up and expression forms
  long Connection(unsigned tag, unsigned level, int statement, KX_Container& connection, KX_Container& first,
                  KX_Container& second);
  void Connection(KX_Container& connection, KX_Container& first, KX_Container& second, int group, int& count);
  KX_Connection* Connection(KX_Container& connection, KX_Container& first, KX_Container& second, int group);

  // ---- what the host recorded, and its checks
  // Closes the expressions of one JacPattern call: validates the trees and
  // compares them with the set-up's announcements. Returns the number of
  // faults found (each also a diagnostic).
  int FinishExpressions();
  const std::vector<kvt::SentEquation>& SentEquations() const;
  const std::vector<kvt::SentCondition>& SentConditions() const { return m_conditions; }
  const std::vector<kvt::SentItem>& SentStructure() const { return m_top; }
  const std::vector<kvt::SentConnection>& SentConnections() const { return m_connections; }
  const std::vector<kvt::ProcedureCallRecord>& ProcedureCalls() const { return m_procedureCalls; }
  // The sequences as entries of their own (made from the flat records when
  // asked for, for the readers that list them).
  const std::vector<kvt::SequenceEntry>& Announced() const;
  const std::vector<kvt::SequenceEntry>& Sent() const;
  int AnnouncedNonZeros() const { return m_announcedNonZeros; }
  // Gives back the sequences announced and sent, once FinishExpressions has
  // compared them: Announced() and Sent() are empty after it, until the
  // next SetUpEquations and JacPattern. The equations, conditions and
  // their trees stay.
  void ReleaseSequences();
  int LastSetUpCount() const { return m_setUpCount; }
  // Residuals of the equations in force (the branch each condition selects).
  std::vector<kvt::Residual> EvaluateResiduals();
  // Equations in force, in equation-index order.
  std::vector<const kvt::SentEquation*> ActiveEquations();

 private:
  kvt::Tree* CurrentTree(int index, const char* what);
  // The receipt of a node of the equation being sent, where the node is
  // addressed to it and its nodes go to the block the session keeps for
  // them (as nearly every node does); else null, and the node goes to
  // CurrentTree.
  kvt::Receipt* ReceiptFor(int index) const;
  // The equation just added (m_current) receives its nodes in the
  // session's block, which a model receiving there before gives up.
  void BeginReceipt(int index);
  // The nodes received in the block become the current equation's tree.
  void EndReceipt();
  // The block's nodes are given up with the equations they were for.
  void DropReceipt();
  // The equation being received written out before its list is read.
  void EndReceiptForReaders() const {
    if (m_receiving) const_cast<KX_ModelType*>(this)->EndReceipt();
  }
  // Reports an equation leaf outside its array's index sets, once while the
  // diagnostics stand (every pass over the equations names it again).
  void ReportInertLeaf(const KX_VarParam& term);
  // The stamp this model reports leaves under, and the diagnostics'
  // generation it stands for.
  unsigned long m_leafStamp = 0;
  unsigned long m_leafGeneration = 0;
  void ResolvePendingConditional(bool followedByCondition);
  std::vector<kvt::SentItem>& CurrentList();
  // A new last item of the current list, made in its place.
  void AddItem(bool isIf, int index, int ref);
  int CountedEquations(const std::vector<kvt::SentItem>& items) const;
  void CloseEquation();
  // A new last equation of the list, with its label, index and group.
  kvt::SentEquation& NewEquation(const char* label, int index, int group);
  // One pattern entry for a variable leaf (term) or a loop-index leaf (null).
  void WritePatternEntry(int*& first, int*& second, int index, const KX_VarParam* term);
  void ActiveIn(const std::vector<kvt::SentItem>& items, std::vector<const kvt::SentEquation*>& out);
  // A new entry of the sequence sent (a procedure equation joins the run
  // before it of its group); `equation` is the one whose label it carries.
  void AddSentEntry(kvt::SequenceEntry::Kind kind, int group, int equation, int count);
  void ReleaseProcedureCalls();
  // Gives back what the last expressions recorded.
  void ReleaseExpressions();

  // Makes Announced() and Sent() from the flat records where they changed.
  void UpdateSequenceLists() const;
  void SequencesChanged() {
    if (m_sequences) m_sequences->listsCurrent = false;
  }
  kvt::SequenceRecords& Seq() {
    if (!m_sequences) m_sequences = std::make_unique<kvt::SequenceRecords>();
    return *m_sequences;
  }

  // set-up
  std::unique_ptr<kvt::SequenceRecords> m_sequences;  // none until the model announces or sends
  int m_announcedNonZeros = 0;
  int m_setUpCount = 0;
  // expressions
  std::vector<kvt::SentEquation> m_equations;
  std::vector<kvt::SentCondition> m_conditions;
  std::vector<kvt::SentItem> m_top;
  std::vector<int> m_openElse;  // conditions whose ELSE branch is being sent
  std::vector<kvt::SentConnection> m_connections;
  int m_current = -1;                   // equation receiving nodes
  kvt::Receipt* m_receiving = nullptr;  // where its nodes go, while they go to the session's block
  int m_condition = -1;                 // condition receiving nodes (between Add/EndCondExpress)
  bool m_pendingConditional = false;
  bool m_inExpressions = false;  // between ResetExpressions and FinishExpressions
  int m_connectionEntry = -1;    // sequence entry of the connection adding equations
  std::vector<std::unique_ptr<KX_Connection>> m_connectionObjects;
  std::vector<kvt::ProcedureCallRecord> m_procedureCalls;
  // The procedure equations sent so far, by procedure (their number and the
  // last one's label, call site and flag), brought up to date by each
  // AddProcCall from the equations added since the one before.
  std::unordered_map<const KX_ProcedureType*, kvt::ProcedureCallRecord> m_procedureEquations;
  std::size_t m_procedureEquationsSeen = 0;
  // The text leaves of the trees, held until reset: a list, whose texts stay
  // where they are as more are added, and which holds nothing while empty
  // (as most models' are).
  std::forward_list<std::string> m_texts;
  friend class KX_Connection;
  friend struct kvt::Receipt;
};

class KX_ModelTypeEx : public KX_ModelType {};
class KX_ModelTypeEx2 : public KX_ModelTypeEx {};

class KX_GlobalStructureRefBase;

// Structures: models whose instances are named and reached by name.
class KX_StructureType : public KX_ModelType {
 public:
  // The name the instance is reached by, as a string parameter: the value of
  // the structure reference it was last reached through, else its flowsheet
  // name ("" for an instance the flowsheet does not name).
  KX_STRINGPARAMETER& v();
  // A text assigned to an instance names the instance that the reference it
  // was last reached through is to reach from then on.
  KX_AssignStatus Assign(KX_Value* value) override;

  // The reference of the last Dereference that gave this instance (kvt_links).
  KX_GlobalStructureRefBase* m_kvtReachedThrough = nullptr;
};
class KX_StructureTypeEx : public KX_StructureType {};

class KX_PortType : public KX_ModelType {
 public:
  // A connection reached this port (an internal connection, a stream of the
  // flowsheet, or a connection of a multiport): a port that keeps a flag of
  // it sets the flag.
  virtual void MarkConnected() {}
  // Whether a member of the port is a second name of another member, tied
  // to it by the port's own equation: a connection carries the other member
  // alone (carrying both would state the tie twice).
  virtual bool IsSecondName(const KX_VarParam&) const { return false; }
};
class KX_PortTypeEx : public KX_PortType {};

namespace kvt {
// An internal connection made by an assignment statement.
struct ConnectionRecord {
  std::string model, connection, first, second;
  int statement = 0;
};
const std::vector<ConnectionRecord>& Connections();
void ClearConnections();
}  // namespace kvt
