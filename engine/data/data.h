// The data layer: the JSON document model, the registry with field reflection, reading scenes,
// templates and data assets from the assets folder, and writing snapshots.
#pragma once

#include "engine/data/content_files.h"
#include "engine/data/operation_call.h"
#include "engine/data/registry.h"
#include "engine/data/snapshot.h"
#include "engine/data/value.h"
