// Wrappers of object classes, design rules and the other objects that describe connections.
#include "pcb/ClassesAndRules.h"

#include "bindings/PCBProcs.h"

namespace qv {

Status TPCBObjectClass::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status record =
      PcbApi_QueryClass(mode, Handle, &CommonWord, &ClassByte1, &ClassByte2, &Name);
  Status s = 0;
  if (mode != qmSet && mode != qmUpdate) {
    // 1 means no member at the index; any other failure ends the list as well, so that a
    // failing editor cannot keep the loop going for ever.
    for (int32_t i = 0;; ++i) {
      String255 member;
      s = PcbApi_GetMemberFromClassAt(Handle, i, &member);
      if (s != 0) break;
      Members.emplace_back(member.View());
    }
    // The list is whole only when it ended at the editor's "no member here".
    NoteRead(mode, record == 0 && s == 1);
    return s;
  }
  s = PcbApi_RemoveAllMembersFromClass(Handle);
  for (const std::string& member : Members) {
    String255 name;
    name.Assign(member);  // at most 255 characters
    s = PcbApi_AddMemberToClass(Handle, &name);
  }
  return s;
}

Status TPcbRule::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  auto& b = RuleByte;
  auto& t = RuleText1;
  auto& v = RuleValue;
  auto& u = RuleText2;
  const Status s = PcbApi_QueryRule(mode, Handle, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6],
                                    &t[0], &t[1], &t[2], &t[3], &RuleField12, &RuleField13, &v[0],
                                    &v[1], &v[2], &v[3], &u[0], &u[1], &u[2], &u[3], &u[4], &u[5]);
  NoteRead(mode, s == 0);
  return s;
}

Status TPcbFromTo::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryFromTo(mode, Handle, &CommonWord, &X, &Y, &FromLayer, &X2, &Y2,
                                      &ToLayer, &NetHandle);
  NoteRead(mode, s == 0);
  return s;
}

Status TPcbManualFromTo::TransferRecord(QueryMode mode) {
  TransferBitFields(mode);
  const Status s = PcbApi_QueryManualFromTo(mode, Handle, &CommonWord, &ManualField1, &ManualField2,
                                            &ManualField3, &ManualField4);
  NoteRead(mode, s == 0);
  return s;
}

}  // namespace qv
