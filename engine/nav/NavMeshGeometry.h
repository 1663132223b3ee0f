#pragma once

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshWorldImpl.h"

namespace engine {

class NavMeshModifier;
class NavMeshObstacle;
class NavMeshLink;

// World-space input of the navigation sources. Each appends to a tile's input, or gives its bounds.
void AppendModifierGeometry(const NavMeshModifier& modifier, const NavMeshBuildSettings& s, NavTileInput& out);
void AppendObstacleCarve(const NavMeshObstacle& obstacle, const NavMeshBuildSettings& s, NavTileInput& out);
struct NavLinkPoint {
    Vector3 start, end;
};
std::vector<NavLinkPoint> LinkPoints(const NavMeshLink& link, const NavMeshBuildSettings& s);
NavMeshBounds SourceBounds(const Component& source, const NavMeshBuildSettings& s);

}  // namespace engine
