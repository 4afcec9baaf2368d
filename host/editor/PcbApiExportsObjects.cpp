// The editor's exported PcbApi functions for documents, objects and iterators: the current board,
// creating objects and filing them, kinds, iteration, extents, bit fields and the record part that
// every primitive shares.
#include <utility>
#include <vector>

#include "host/editor/ExportCall.h"
#include "host/editor/FieldExchange.h"
#include "host/editor/ObjectExtent.h"
#include "host/editor/PcbApiExports.h"

using namespace gorvath;
using namespace gorvath::exports;

// Returns the current document's handle, or 0 when there is no current document.
extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetCurrentBoardHandle() {
  return Call("PcbApi_GetCurrentBoardHandle", ObjectHandle{0}, [] {
    Document* d = TheEditor().Current();
    return d ? d->handle : ObjectHandle{0};
  });
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_CreateObject(ObjectId kind) {
  return Call(
      "PcbApi_CreateObject", ObjectHandle{0},
      [&] {
        // Gives handle 0 when the editor returns no object for the kind. The handle is what
        // PcbApi_AddObjectToContainer later takes.
        Object* o = TheEditor().CreateObject(kind);
        return o ? o->handle : ObjectHandle{0};
      },
      kind);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_AddObjectToContainer(ObjectHandle container,
                                                                   ObjectHandle object) {
  return Call(
      "PcbApi_AddObjectToContainer", kNoObject,
      [&] {
        Object* o = TheEditor().FindObject(object);
        if (!o) return kNoObject;
        // The container is tried as a board first and then as a component. Any other handle gives
        // kNoObject, and a refused add gives kBadArgument.
        if (Document* d = Board(container)) {
          if (!d->Add(*o)) return kBadArgument;
        } else if (auto* c = FindKind<ComponentObject>(container, kComponent)) {
          if (!AddToComponent(*c, *o)) return kBadArgument;
        } else {
          return kNoObject;
        }
        // This runs only after a successful add, so a failed add leaves the net as it was.
        if (!ValidNet(*o, o->net)) o->net = 0;  // a net of another document does not come along
        return kOk;
      },
      container, object);
}

extern "C" QV_EXPORT ObjectId QV_STDCALL PcbApi_GetObjectIdFromObjectHandle(ObjectHandle object) {
  return Call(
      "PcbApi_GetObjectIdFromObjectHandle", ObjectId{0},
      [&] {
        Object* o = TheEditor().FindObject(object);
        return o ? o->kind : ObjectId{0};
      },
      object);
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_CreateIterator(ObjectHandle container,
                                                                   ObjectId kind, uint8_t method,
                                                                   LayerId layer) {
  return Call(
      "PcbApi_CreateIterator", ObjectHandle{0},
      [&] {
        Editor& e = TheEditor();
        // A layer above kLastLayer gives handle 0 before any container lookup.
        if (layer > kLastLayer) return ObjectHandle{0};
        if (Document* d = e.FindBoard(container)) return e.CreateIterator(d->Select(kind, layer));
        auto* c = FindKind<ComponentObject>(container, kComponent);
        if (!c) return ObjectHandle{0};
        // For a component, only primitive kinds are gathered, and layer 0 matches every layer. A
        // kind that is not primitive yields an iterator with no items rather than handle 0.
        std::vector<ObjectHandle> items;
        if (IsPrimitiveKind(kind))
          for (const Object* p : c->primitives[kind])
            if (layer == 0 || BoardLayer(*p) == layer) items.push_back(p->handle);
        return e.CreateIterator(std::move(items));
      },
      container, kind, method, layer);
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetFirstObject(ObjectHandle iterator) {
  return Call(
      "PcbApi_GetFirstObject", ObjectHandle{0},
      [&] {
        // A handle that does not name an iterator gives 0.
        auto* it = TheEditor().Find<Iterator>(iterator);
        return it ? it->First(TheEditor()) : ObjectHandle{0};
      },
      iterator);
}

extern "C" QV_EXPORT ObjectHandle QV_STDCALL PcbApi_GetNextObject(ObjectHandle iterator) {
  return Call(
      "PcbApi_GetNextObject", ObjectHandle{0},
      [&] {
        auto* it = TheEditor().Find<Iterator>(iterator);
        return it ? it->Next(TheEditor()) : ObjectHandle{0};
      },
      iterator);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_DestroyIterator(ObjectHandle iterator) {
  return Call(
      "PcbApi_DestroyIterator", kNoObject,
      [&] { return TheEditor().DestroyIterator(iterator) ? kOk : kNoObject; }, iterator);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryObjectBoundingRectangle(ObjectHandle object,
                                                                           Coord* x1, Coord* y1,
                                                                           Coord* x2, Coord* y2) {
  return Call(
      "PcbApi_QueryObjectBoundingRectangle", kBadArgument,
      [&] {
        Box box;
        // For a board handle, the box is the union of the extents of all its objects. For any
        // other object, it is that object's own extent.
        if (Document* d = Board(object)) {
          for (const Object* o : d->Objects()) Extent(*o, box);
        } else if (Object* o = TheEditor().FindObject(object)) {
          Extent(*o, box);
        } else {
          return kNoObject;
        }
        // An empty box, such as a board with no objects, becomes the single point at the origin,
        // so all four outputs are 0.
        if (box.Empty()) box.Add(0, 0);
        *x1 = Clamp(box.x1);
        *y1 = Clamp(box.y1);
        *x2 = Clamp(box.x2);
        *y2 = Clamp(box.y2);
        return kOk;
      },
      object, x1, y1, x2, y2);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryObjectImport_FromUser(ObjectHandle object) {
  return Call(
      "PcbApi_QueryObjectImport_FromUser", kNoObject,
      [&] {
        // Headless: nothing to ask the user, so the object stays as it is.
        return TheEditor().FindObject(object) ? kOk : kNoObject;
      },
      object);
}

extern "C" QV_EXPORT Status QV_STDCALL
PcbApi_QueryObjectGraphicallyInvalidate(ObjectHandle object) {
  // Only checks that the handle names an object, and does nothing else to it.
  return Call(
      "PcbApi_QueryObjectGraphicallyInvalidate", kNoObject,
      [&] { return TheEditor().FindObject(object) ? kOk : kNoObject; }, object);
}

extern "C" QV_EXPORT void QV_STDCALL PcbApi_GetObjectBitField2(QueryMode mode, ObjectHandle object,
                                                               uint8_t* bitField2) {
  // Both bit-field exports return void, so the caller receives no status from them.
  CallVoid(
      "PcbApi_GetObjectBitField2",
      [&] { BitField(mode, object, bitField2, &CommonRecord::BitField2); }, mode, object,
      bitField2);
}

extern "C" QV_EXPORT void QV_STDCALL PcbApi_GetObjectBitField3(QueryMode mode, ObjectHandle object,
                                                               uint16_t* bitField3) {
  CallVoid(
      "PcbApi_GetObjectBitField3",
      [&] { BitField(mode, object, bitField3, &CommonRecord::BitField3); }, mode, object,
      bitField3);
}

extern "C" QV_EXPORT Status QV_STDCALL PcbApi_QueryPrimitive(
    QueryMode mode, ObjectHandle object, uint16_t* flags, uint16_t* commonWord, LayerId* layer,
    ObjectHandle* netHandle, ObjectHandle* componentHandle, uint8_t* commonByte) {
  return Call(
      "PcbApi_QueryPrimitive", kBadArgument,
      [&] {
        if (!ValidMode(mode)) return kBadArgument;
        Object* o = TheEditor().FindObject(object);
        if (!o) return kNoObject;
        bool get = mode == qv::qmGet;
        // One exchange serves both the component path and every other kind, so the
        // argument-to-field pairing is written once.
        auto exchange = [&](CommonRecord& c, ObjectHandle& net) {
          Ex(get, flags, c.Flags);
          Ex(get, commonWord, c.CommonWord);
          Ex(get, layer, c.Layer);
          Ex(get, netHandle, net);
          ObjectHandle component = ComponentOf(*o);
          Ex(get, componentHandle, component);  // the owner is not changed through a record
          Ex(get, commonByte, c.CommonByte);
        };
        // Components take their own path. Their records come from ReadComponent, the net is a
        // local 0 that is discarded after the exchange, and only the layer is checked before
        // writing back.
        if (o->kind == kComponent) {
          auto& comp = static_cast<ComponentObject&>(*o);
          CommonRecord c;
          ComponentRecord r;
          ReadComponent(comp, c, r);
          ObjectHandle net = 0;
          exchange(c, net);
          if (get) return kOk;
          if (!ValidLayer(c.Layer)) return kBadArgument;
          WriteComponent(comp, c, r);
          return kOk;
        }
        // For other kinds, the typed object's record is copied and the exchange works on that copy
        // and on a local net. A set is stored only when both the layer and the net pass, so a
        // rejected set leaves the object unchanged.
        return WithObject(*o, [&](auto& typed) {
          CommonRecord c;
          auto r = typed.rec;
          ReadView(typed, c, r);
          ObjectHandle net = typed.net;
          exchange(c, net);
          if (get) return kOk;
          if (!ValidLayer(c.Layer) || !ValidNet(typed, net)) return kBadArgument;
          WriteView(typed, c, r);
          typed.net = net;
          return kOk;
        });
      },
      mode, object, flags, commonWord, layer, netHandle, componentHandle, commonByte);
}
