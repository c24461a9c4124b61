#pragma once

// A damaged model file makes onnxruntime abort the whole program, so before a model's first
// load in a process every file of it is checked by size and SHA-256 against its "installed.json".
// A damaged file is deleted: the version then reads as not installed, and the next download
// fetches just that file.

#include "features/tasmee/data/model_store.h"

namespace norvex {

// Checks the files unless this process already found them sound; fails with NorvexError "a model
// file is damaged (<name>)" after deleting the first damaged file. Reads whole files: call it
// off the UI thread.
void checkModelFilesOnce(const InstalledModel& model);

}  // namespace norvex
