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
// Its bounds, and a hash of the geometry itself when asked: equal hashes, nothing to rebuild.
NavMeshBounds SourceBounds(const Component& source, const NavMeshBuildSettings& s, unsigned long long* geometry = nullptr);
// Changes whenever anything the source's geometry is read from changes: for a modifier, the transforms,
// activity and solid parts of every object it covers, its children's included; else its own transform.
unsigned long long SourceStamp(const Component& source);

}  // namespace engine
