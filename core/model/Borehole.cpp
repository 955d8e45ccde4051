/*
 * Implements a borehole's naming, its checked index and depth queries, and the schema flags it
 * exposes. Each unit stores only its bottom; a unit's top is the bottom of the unit above it, or 0
 * for the first. Every query validates its input first and throws Exception with a type code
 * instead of returning a sentinel.
 */
#include "core/model/Borehole.h"

#include <cmath>

#include "core/catalogue/Messages.h"
#include "core/model/Exception.h"
#include "platform/Text.h"

namespace ORBAX_Logging {

Borehole::Borehole(SchemaPtr boreholeSchema)
    : name(ORBAX_Utilities::get_message_wide(11000)), schema(std::move(boreholeSchema))
{
}

Borehole::~Borehole() = default;

// The vector's own clear is named explicitly because Borehole::clear hides it; the schema pointer
// is left untouched.
void Borehole::clear()
{
    std::vector<Interval>::clear();
    name = ORBAX_Utilities::get_message_wide(11000);
}

void Borehole::setNameFromPath(const std::wstring& path)
{
    std::wstring file = path;
    // Either separator ends the folder part. A path that ends in a separator keeps its whole text,
    // so "logs/" is not cut to an empty name.
    const auto slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash + 1 < path.size())
        file = path.substr(slash + 1);
    const auto dot = file.find_last_of(L'.');
    // A dot at position 0 is kept, so a name such as ".csv" is not left empty; "b.tar.csv" loses
    // only ".csv".
    if (dot != std::wstring::npos && dot != 0)
        file.erase(dot);
    name = ORBAX_Platform::shown_file_name(file);
}

void Borehole::checkIndex(int i) const
{
    // The negative test must run before the cast, because a negative int would turn into a huge
    // size_t.
    if (i < 0 || static_cast<std::size_t>(i) >= size())
        throw Exception(Exception::UnitOutOfRange);
}

void Borehole::checkSchema() const
{
    if (!schema)
        throw Exception(Exception::NoSchema);
}

const Interval& Borehole::unitAt(int i) const
{
    checkIndex(i);
    return (*this)[static_cast<std::size_t>(i)];
}

double Borehole::unitTop(int i) const
{
    checkIndex(i);
    // With bottoms 2.5 and 4.0, unitTop(1) returns 2.5 and unitTop(0) returns 0.
    return i == 0 ? 0.0 : (*this)[static_cast<std::size_t>(i - 1)].bottom;
}

int Borehole::unitAtDepth(double depth) const
{
    if (depth < 0)
        throw Exception(Exception::DepthTooShallow);
    // The scan returns the first unit whose bottom is strictly below `depth`, so a depth equal to
    // a bottom belongs to the unit beneath. With bottoms 2.5 and 4.0, depth 2.5 gives 1 and depth
    // 4.0 throws DepthTooDeep. NaN fails every comparison and also reaches the throw.
    for (std::size_t k = 0; k < size(); ++k)
        if ((*this)[k].bottom > depth)
            return static_cast<int>(k);
    throw Exception(Exception::DepthTooDeep);
}

bool Borehole::hasSampleField() const
{
    // Each flag query checks for a schema first, so an empty SchemaPtr throws NoSchema and is
    // never dereferenced.
    checkSchema();
    return schema->has(SchemaDefinition::HasSample);
}

bool Borehole::hasSeamField() const
{
    checkSchema();
    return schema->has(SchemaDefinition::HasSeam);
}

bool Borehole::hasSeamAndPlyFields() const
{
    checkSchema();
    return schema->has(SchemaDefinition::HasSeam | SchemaDefinition::HasPly);
}

bool Borehole::hasRecoveredField() const
{
    checkSchema();
    return schema->has(SchemaDefinition::HasRecovered);
}

bool Borehole::hasPercentageField() const
{
    checkSchema();
    return schema->has(SchemaDefinition::HasPercentage);
}

} // namespace ORBAX_Logging
