// The host's base classes of everything that can be animated and referenced:
// `Animatable`, `ReferenceMaker` (holds references to targets),
// `ReferenceTarget` (is referenced, knows its dependents and tells them when
// it changes) and `RemapDir` (keeps shared targets shared when a tree of
// references is cloned).
#pragma once

#include <vector>

#include "host3dexport.h"
#include "host3dtypes.h"

class IObjParam;
class ILoad;
class ISave;
class ParamDimension;
class ReferenceMaker;
class ReferenceTarget;
class RemapDir;

typedef ReferenceTarget* RefTargetHandle;
typedef ReferenceMaker* RefMakerHandle;
// Which part of a target changed. For the two parameter queries it carries
// the address of the query record, so it is pointer-sized.
typedef ULONG_PTR PartID;
typedef DWORD RefMessage;
typedef int RefResult;
typedef int IOResult;

const RefResult RefFail = 0;
const RefResult RefSucceed = 1;
const RefResult RefDontCare = 2;
const RefResult RefStop = 3;

const PartID PartAll = 0xFFFFFFFF;
// Super-class argument of NotifyDependents that reaches every dependent.
const SClass_ID NotifyAll = 0xFFFFFFF0;

// Messages a target sends its dependents.
const RefMessage RefMsgChange = 0x11;    // the target's values changed
const RefMessage RefMsgParamName = 251;  // part: ParamNameQuery*
const RefMessage RefMsgParamDim = 252;   // part: ParamDimQuery*

// The query records of RefMsgParamName and RefMsgParamDim: the owner of a
// parameter block fills in the name or dimension of the block's entry index.
struct ParamNameQuery {
  CStr name;
  int index;
};
struct ParamDimQuery {
  ParamDimension* dim;
  int index;
};

// Flags of BeginEditParams and EndEditParams.
const DWORD EditFlagCreating = 0x1;  // the object is being created
const DWORD EndEditRemoveUI = 0x1;   // take the rollups down

// Bits of Animatable::animFlags.
const DWORD AnimFlagBeingCreated = 0x20;

class HOST3D_API Animatable {
 public:
  Animatable() = default;
  virtual ~Animatable();
  Animatable(const Animatable&) = delete;
  Animatable& operator=(const Animatable&) = delete;

  virtual Class_ID ClassID();
  virtual SClass_ID SuperClassID();
  // The name the host shows for the class (empty unless a subclass says).
  virtual void QueryClassName(CStr& name);
  // Destroys and frees the instance; instances the host owns go this way.
  virtual void DeleteThis();
  virtual void BeginEditParams(IObjParam* ip, DWORD flags, Animatable* previous);
  virtual void EndEditParams(IObjParam* ip, DWORD flags, Animatable* next);
  virtual int NumSubs();
  virtual Animatable* SubAnim(int i);
  virtual CStr SubAnimName(int i);

  DWORD animFlags = 0;
};

class HOST3D_API ReferenceMaker : public Animatable {
 public:
  virtual int NumRefs();
  virtual RefTargetHandle GetReference(int i);
  virtual void SetReference(int i, RefTargetHandle target);
  virtual RefResult NotifyRefChanged(Interval changeInterval, RefTargetHandle target, PartID& part, RefMessage message);
  // The maker's own data (not its references, which the host saves).
  virtual IOResult Save(ISave* isave);
  virtual IOResult Load(ILoad* iload);

  // Makes target reference `which` of this maker and this maker one of the
  // target's dependents.
  RefResult MakeRefByID(Interval valid, int which, RefTargetHandle target);
  // Points reference `which` at target. With deleteOld the old target is
  // freed when this maker was its last dependent.
  RefResult ReplaceReference(int which, RefTargetHandle target, BOOL deleteOld = TRUE);
  // Drops reference `which`; a target left without dependents is freed.
  RefResult DeleteReference(int which);
  // Drops every reference; destructors of makers with references call it,
  // since only they still know their references.
  void DeleteAllRefsFromMe();
};

class HOST3D_API ReferenceTarget : public ReferenceMaker {
 public:
  // Dependents still pointing here lose their reference (it becomes null).
  ~ReferenceTarget() override;

  virtual ReferenceTarget* Clone(RemapDir& remap);

  // Tells the dependents (of super-class sclass, or all with NotifyAll) that
  // this target changed; with propagate they tell their own dependents unless
  // one answers RefStop.
  RefResult NotifyDependents(Interval changeInterval, PartID part, RefMessage message, SClass_ID sclass = NotifyAll,
                             BOOL propagate = TRUE, RefTargetHandle target = nullptr);
  const std::vector<ReferenceMaker*>& Dependents() const { return dependents_; }

 private:
  friend class ReferenceMaker;
  std::vector<ReferenceMaker*> dependents_;
};

// Clone bookkeeping: a target cloned once under a remap is cloned only once,
// so that references shared in the original stay shared in the copy.
class HOST3D_API RemapDir {
 public:
  virtual ~RemapDir();
  virtual RefTargetHandle FindMapping(RefTargetHandle from);
  virtual void AddEntry(RefTargetHandle from, RefTargetHandle to);
  // The clone of from under this remap (made and recorded on first use).
  RefTargetHandle CloneRef(RefTargetHandle from);

 private:
  std::vector<std::pair<RefTargetHandle, RefTargetHandle>> map_;
};

// A remap that keeps nothing: every reference is cloned afresh
// (platform/host3d/scene).
HOST3D_API RemapDir& NoRemap();
