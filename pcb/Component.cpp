// The component wrapper.
#include "pcb/Component.h"

#include "bindings/PCBProcs.h"
#include "pcb/ObjectFactory.h"

namespace qv {

// Runs all five queries whatever the earlier ones answered. The wrapper counts as read whole only
// if every one answered 0, but the returned status is that of the main component query alone.
Status TPcbComponent::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  bool whole = PcbApi_QueryComponentChannelOffset(mode, Handle, &ChannelOffset) == 0;
  whole &= PcbApi_QueryComponentKind(mode, Handle, &ComponentKind) == 0;
  const Status s = PcbApi_QueryComponent(
      mode, Handle, &Flags, &CommonWord, &Layer, &CommonByte, &NameHandle, &CommentHandle, &Pattern,
      &ComponentByte1, &ComponentByte2, &X, &Y, &ComponentValue, &Rotation, &ComponentByte3);
  whole &= s == 0;
  whole &= PcbApi_QueryComponentEx(mode, Handle, &ExValue1, &ExByte1, &ExByte2, &ExValue2) == 0;
  whole &= PcbApi_QueryComponentSourceLinks(mode, Handle, &SourceLinks[0], &SourceLinks[1],
                                            &SourceLinks[2], &SourceLinks[3], &SourceLinks[4],
                                            &SourceLinks[5], &SourceLinks[6]) == 0;
  NoteRead(mode, whole);
  return s;
}

// A NameHandle of 0 gives an empty name without asking the editor. Otherwise the factory builds
// and reads a wrapper of the name object and takes its text.
void TPcbComponent::GetName(String255& name) {
  GetObjectTextFromHandle(NameHandle, name);
}

}  // namespace qv
