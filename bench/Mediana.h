#pragma once

#include <algorithm>
#include <vector>

// The median of a few figures (of the middle two for an even count); 0 for none.
inline double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
