#pragma once
// Where the content meets the renderer: the pictures that follow the content (the shop's
// weapons, the garden's plants) described plainly for the picture atlas, which sees no game type.
#include "game/content/Content.h"
#include "render/PictureAtlas.h"

namespace qb::app {

// One look per weapon, under its picture name: its element's colour, its kind and the gatling
// and two-muzzle flags, as the 3D weapon models read them. One per plant kind, under its
// picture name: the garden model's ripe fruit.
render::PictureLooks pictureLooks(const game::Content& content);

}  // namespace qb::app
