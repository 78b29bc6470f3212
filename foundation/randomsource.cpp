#include "foundation/randomsource.h"

#include <chrono>
#include <random>

namespace {

class ClockSeededSource : public RandomSource {
public:
    void Reseed() override {
        m_engine.seed(static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count()));
    }
    int Next() override { return static_cast<int>(m_engine() % 32768u); }

private:
    std::mt19937 m_engine{std::random_device{}()};
};

ClockSeededSource g_defaultSource;
RandomSource* g_source = nullptr;

}  // namespace

RandomSource& GetRandomSource() { return g_source ? *g_source : g_defaultSource; }

void SetRandomSource(RandomSource* source) { g_source = source; }
