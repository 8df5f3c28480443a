/*
 * Supplies the default behaviour of animatables and reference makers, and keeps the two-way link
 * between makers and the targets they point to. A maker changes a slot only through
 * ReplaceReference, which moves the maker from the old target's dependents_ list to the new
 * target's list and can delete an old target that is left with no dependents. A target reports
 * changes to its dependents through NotifyDependents, which passes them on down the chain. A
 * target being destroyed clears itself from its makers' slots. RemapDir pairs originals with their
 * clones, so each target is cloned only once per copy.
 */
#include <algorithm>

#include "animatable.h"
#include "ioapi.h"

Animatable::~Animatable() = default;
Class_ID Animatable::ClassID() { return Class_ID(0, 0); }
SClass_ID Animatable::SuperClassID() { return 0; }
void Animatable::QueryClassName(CStr& name) { name = ""; }
void Animatable::DeleteThis() { delete this; }
void Animatable::BeginEditParams(IObjParam*, DWORD, Animatable*) {}
void Animatable::EndEditParams(IObjParam*, DWORD, Animatable*) {}
int Animatable::NumSubs() { return 0; }
Animatable* Animatable::SubAnim(int) { return nullptr; }
CStr Animatable::SubAnimName(int) { return CStr(""); }

int ReferenceMaker::NumRefs() { return 0; }
RefTargetHandle ReferenceMaker::GetReference(int) { return nullptr; }
void ReferenceMaker::SetReference(int, RefTargetHandle) {}
RefResult ReferenceMaker::NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) { return RefSucceed; }
IOResult ReferenceMaker::Save(ISave*) { return IoOk; }
IOResult ReferenceMaker::Load(ILoad*) { return IoOk; }

namespace {
void RemoveDependent(std::vector<ReferenceMaker*>& dependents, ReferenceMaker* maker) {
  auto found = std::find(dependents.begin(), dependents.end(), maker);
  if (found != dependents.end()) dependents.erase(found);
}
}  // namespace

RefResult ReferenceMaker::MakeRefByID(Interval, int which, RefTargetHandle target) {
  return ReplaceReference(which, target, FALSE);
}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle target, BOOL deleteOld) {
  // Slots outside 0..NumRefs()-1 fail. A maker with the default NumRefs of 0 rejects every slot.
  if (which < 0 || which >= NumRefs()) return RefFail;
  RefTargetHandle old = GetReference(which);
  if (old == target) return RefSucceed;
  if (old) RemoveDependent(old->dependents_, this);
  SetReference(which, target);
  if (target) target->dependents_.push_back(this);
  // The old target is deleted only when no other maker still refers to it.
  if (deleteOld && old && old->dependents_.empty()) old->DeleteThis();
  return RefSucceed;
}

RefResult ReferenceMaker::DeleteReference(int which) { return ReplaceReference(which, nullptr, TRUE); }

void ReferenceMaker::DeleteAllRefsFromMe() {
  for (int i = 0; i < NumRefs(); ++i) DeleteReference(i);
}

ReferenceTarget::~ReferenceTarget() {
  // Iterates over a copy, so changes a dependent makes to the list during SetReference cannot
  // disturb the loop.
  std::vector<ReferenceMaker*> dependents = dependents_;
  for (ReferenceMaker* dependent : dependents)
    for (int i = 0; i < dependent->NumRefs(); ++i)
      if (dependent->GetReference(i) == this) dependent->SetReference(i, nullptr);
}

ReferenceTarget* ReferenceTarget::Clone(RemapDir&) { return nullptr; }

RefResult ReferenceTarget::NotifyDependents(Interval changeInterval, PartID part, RefMessage message, SClass_ID sclass,
                                            BOOL propagate, RefTargetHandle target) {
  if (!target) target = this;
  // Iterates over a copy, so dependents may change their references while being notified.
  std::vector<ReferenceMaker*> dependents = dependents_;
  for (ReferenceMaker* dependent : dependents) {
    if (sclass != NotifyAll && dependent->SuperClassID() != sclass) continue;
    // RefStop stops propagation through that dependent only; the remaining dependents are still
    // notified.
    if (dependent->NotifyRefChanged(changeInterval, target, part, message) == RefStop) continue;
    auto* next = dynamic_cast<ReferenceTarget*>(dependent);
    if (propagate && next) next->NotifyDependents(changeInterval, part, message, sclass, propagate, next);
  }
  return RefSucceed;
}

RemapDir::~RemapDir() = default;

RefTargetHandle RemapDir::FindMapping(RefTargetHandle from) {
  for (auto& entry : map_)
    if (entry.first == from) return entry.second;
  return nullptr;
}

void RemapDir::AddEntry(RefTargetHandle from, RefTargetHandle to) { map_.emplace_back(from, to); }

RefTargetHandle RemapDir::CloneRef(RefTargetHandle from) {
  if (!from) return nullptr;
  // Returns the clone already made for this target, so a target shared by several makers stays
  // shared in the copy.
  if (RefTargetHandle mapped = FindMapping(from)) return mapped;
  RefTargetHandle clone = from->Clone(*this);
  AddEntry(from, clone);
  return clone;
}
