// A scope whose set operations on the save store reach the file in one write when it closes (see
// SaveStore::beginBatch). Batches nest; a null store (no live save store) makes it do nothing.
//   { const SaveBatch batch = batchSaves(world()); /* charge, grant, select */ }
#pragma once

namespace sw {

class SaveStore;

class SaveBatch {
public:
    explicit SaveBatch(SaveStore* store);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

private:
    SaveStore* store_;
};

} // namespace sw
