#pragma once
#include <QtGlobal>
#include <iterator>

namespace data::generator {

// splitmix64: tiny, fast and identical on every platform and standard library,
// which the std:: distributions are not.
class Random {
public:
    explicit Random(quint64 seed) : state_(seed) {}

    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(double p) { return double(next() >> 11) * 0x1.0p-53 < p; }
    template <typename Container>
    const auto& pick(const Container& items)
    {
        return *(std::begin(items) + below(int(std::size(items))));
    }

private:
    quint64 state_;
};

} // namespace data::generator
