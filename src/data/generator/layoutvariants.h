#pragma once
#include "generator.h"
#include "platform/dbf/field.h"

#include <vector>

namespace data::generator {

// The application's layouts, turned back into the older forms the options ask for.
std::vector<dbf::Field> italianFields(const Options& options);
std::vector<dbf::Field> worldFields(const Options& options);
std::vector<dbf::Field> collezFields(const Options& options);

} // namespace data::generator
