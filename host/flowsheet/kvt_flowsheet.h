// A flowsheet of the stand-in host: blocks (model objects of any type) held
// under their names, and streams that join a port of one block to a port of
// another. A stream equates the like-named variables of its two ports, one
// equation a pair, as the host's internal connections do; a variable fixed at
// one end is then carried to the other. The flowsheet is the top object of a
// drive: it is driven and solved as one object tree with its blocks.
#pragma once
#include <map>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "stratum.h"

namespace kvt {

struct DriveReport;
struct ObjectRecord;

class Flowsheet : public KX_GENERICMODEL {
 public:
  Flowsheet();
  Flowsheet(const Flowsheet&) = delete;
  Flowsheet& operator=(const Flowsheet&) = delete;
  ~Flowsheet() override;

  // A new block of type T under a name; the flowsheet owns it. Storage that
  // runs out (the type's allocation gives null, or the list of blocks cannot
  // grow) throws std::bad_alloc, and no block is left made.
  template <class T>
  T& Add(const std::string& name) {
    T* block = new T(true, nullptr);
    if (!block) throw std::bad_alloc();
    Hold(name, block);
    return *block;
  }
  // Takes a block (made with new) under a name and owns it from the call on:
  // one the flowsheet cannot keep is destroyed before the exception passes.
  void Hold(const std::string& name, KX_Type* block);

  struct Stream {
    std::string name, from, to;  // ports by path below the flowsheet: "S2.VAPOUT"
    KX_PortType* first = nullptr;
    KX_PortType* second = nullptr;
  };
  // Joins the port at path `from` to the port at path `to` under a stream
  // name, and marks both ports connected. False, with a diagnostic, when a
  // path names no port of a block, a port is already joined, or the name is
  // taken.
  bool Connect(const std::string& stream, const std::string& from, const std::string& to);
  const std::vector<Stream>& Streams() const { return m_streams; }

  // Starting values from the feeds, for a flowsheet driven and not yet
  // solved: the feeds are the material ports no stream joins whose flow,
  // temperature, pressure and composition are all fixed, the flow positive.
  // Every free variable below the flowsheet then starts at the feeds' state
  // by its variable type: molar flows at the feeds' total flow, temperatures
  // at their flow-weighted temperature, pressures at the lowest feed
  // pressure, mole fractions of a component at the feeds' overall fraction of
  // it. What the types computed for everything else stays. The number of
  // feeds found (none: nothing changes).
  int StartFromFeeds();
  // The same over the objects a drive of this flowsheet listed (its
  // report's records, which hold every object of the tree), in place of a
  // walk of the tree.
  int StartFromFeeds(const DriveReport& driven);

  // The streams' equations, in the order the streams were joined, each
  // stream's under its name as label, all in one group of the flowsheet.
  int SetUpEquations() override;
  int JacPattern(int*& first, int*& second, KX_EquationType** types) override;

 private:
  // The start from the feeds over the flowsheet's objects, all of them, by
  // their records (an object whose kind is unrecorded is read to tell).
  int StartFromObjects(const std::vector<ObjectRecord>& all);
  std::vector<KX_Type*> m_blocks;
  std::vector<Stream> m_streams;
  // The streams (their places in m_streams) by name, compared ignoring case,
  // and by each of their two ports.
  struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, std::size_t, NameLess> m_streamNamed;
  std::unordered_map<const KX_PortType*, std::size_t> m_streamAt;
  int m_group = 0;
};

}  // namespace kvt
