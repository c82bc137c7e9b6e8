// The kinds of value the save store keeps; each kind is a separate namespace of keys.
#pragma once

namespace sw {

enum class DataType {
    Boolean = 0,
    Integer = 1,
    Float = 2,
    String = 3,
    All = 4, // only for existence tests: any of the four
};

} // namespace sw
