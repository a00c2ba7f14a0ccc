#include <DetourNavMesh.h>
