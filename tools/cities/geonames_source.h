#pragma once

// The cities compiled into libgeonames, read through its API.

#include "cities/city_table.h"

namespace norvex::cities {

// Every city of the library. Fails with a std::runtime_error when a record is not of the type
// this tool reads ("(sssssssudd)": geonameid first).
QList<SourceCity> geonamesCities();

}  // namespace norvex::cities
