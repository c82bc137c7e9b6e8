// The captain's pictures: one list per captain (boy, girl) of expression -> sprite records.
#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/data/describe.h"

namespace sw {

enum class ExpressionsEnum {
    Neutral = 0,
    Happy = 1, // request only: drawn as Neutral_Happy or Wounded_Happy
    Neutral_Happy = 2,
    Sad = 3, // request only: drawn as Neutral_Sad or Wounded_Sad
    Neutral_Sad = 4,
    Wounded = 5,
    Wounded_Happy = 6,
    Wounded_Sad = 7,
    Crying = 8,
};

struct Expression {
    static void describe(TypeBuilder<Expression>& t);
    ExpressionsEnum expression = ExpressionsEnum::Neutral;
    std::string sprite;
};

class SOPlayerExpressions : public DataAsset {
public:
    static void describe(TypeBuilder<SOPlayerExpressions>& t);
    std::vector<Expression> boyExpressions;
    std::vector<Expression> girlExpressions;

    // The sprite of the first record with `e` in the boy's or girl's list; nullptr when none.
    const std::string* find(bool boy, ExpressionsEnum e) const;
};

} // namespace sw
