#pragma once
// Where a component puts its primitives: a primitive inside a component keeps its geometry in the
// component's own frame, and the board sees it through the component's placement (mirrored when
// on the bottom side, turned, moved). Multiples of 90 degrees are exact integer maps, so turning
// or flipping a component and turning it back leaves its primitives exactly as they were.
#include <array>

#include "host/editor/Objects.h"

namespace gorvath {

// How a component's own frame maps onto the board: mirrored in X when on the bottom side, turned
// by the rotation, moved to the location. Multiples of 90 degrees are exact integer maps.
struct Placement {
  Coord x = 0, y = 0;
  double rotation = 0.0;
  bool flipped = false;
  const std::array<LayerId, kLayerCount>* flipLayers = nullptr;

  bool Identity() const { return x == 0 && y == 0 && rotation == 0.0 && !flipped; }
  void ToBoard(Coord& px, Coord& py) const;
  void FromBoard(Coord& px, Coord& py) const;
  double AngleToBoard(double a) const;
  double AngleFromBoard(double a) const;
  LayerId LayerToBoard(LayerId layer) const;  // the flip map is its own inverse
};
Placement PlacementOf(const Object& object);

// The board layer an object is found on: derived through its component's placement.
LayerId BoardLayer(const Object& object);

// The layer each layer becomes when a component flips, for the sided layers alone: copper,
// overlay, paste and solder top to bottom. A document adds its mid layers in reverse stack order.
const std::array<LayerId, kLayerCount>& SidedFlipLayers();

// Arc angles: a mirrored arc runs the other way round, so its ends swap.
void ArcToBoard(const Placement& p, double& start, double& end);
void ArcFromBoard(const Placement& p, double& start, double& end);

// A fill is a rectangle of fixed extent turned about its centre: the centre moves, the extent
// stays and the fill's own rotation takes the turn.
void FillCornersToBoard(const Placement& p, Coord& x1, Coord& y1, Coord& x2, Coord& y2);
void FillCornersFromBoard(const Placement& p, Coord& x1, Coord& y1, Coord& x2, Coord& y2);

}  // namespace gorvath
