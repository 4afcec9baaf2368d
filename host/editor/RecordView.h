#pragma once
// The board's view of an object's records. A primitive inside a component keeps its values in the
// component's own frame; reading shows them as the board sees them, and writing takes board values
// back, keeping the own-frame values wherever the incoming board value equals the one derived from
// them, so a record read and sent back unchanged changes nothing, at any angle.
#include "host/editor/Objects.h"

namespace gorvath {

// An object's fields as the board shows them, and taking such fields back.
template <class R>
void ReadView(const RecordObject<R>& object, CommonRecord& common, R& rec);
template <class R>
void WriteView(RecordObject<R>& object, const CommonRecord& common, const R& rec);
void ReadComponent(const ComponentObject& component, CommonRecord& common, ComponentRecord& rec);
// Applies a component record; a changed side, rotation or location moves its primitives with it.
void WriteComponent(ComponentObject& component, const CommonRecord& common,
                    const ComponentRecord& rec);

// Takes a free primitive into a component; its board values become values in the component's
// frame. False when the object is not a free primitive.
bool AddToComponent(ComponentObject& component, Object& primitive);

// A pad's size and shape on a board layer: its own entry for the layer, else the top, mid or
// bottom values.
PadLayer PadOnLayer(const PadObject& pad, LayerId boardLayer);
void SetPadOnLayer(PadObject& pad, LayerId boardLayer, const PadLayer& value);

}  // namespace gorvath
