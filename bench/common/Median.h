#pragma once

#include <algorithm>
#include <vector>

// The middle figure once sorted (of an even count, the upper of the two); the figures are not empty.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
