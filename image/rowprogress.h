// Coding a picture of more than four million pixels takes long enough that
// the user should see it move: the rows done go to the progress window as a
// percentage, each percent once. Smaller pictures report nothing.
#pragma once
#include "foundation/progress.h"

class RowProgress {
public:
    static constexpr long long kLargePicturePixels = 4000000;

    RowProgress(long width, long height)
        : m_height(height), m_on(width > 0 && height > 0 && static_cast<long long>(width) * height > kLargePicturePixels) {}

    // `done` rows of the height are coded.
    void Row(long done) {
        if (!m_on) return;
        const int percent = static_cast<int>(static_cast<long long>(done) * 100 / m_height);
        if (percent == m_lastPercent) return;
        m_lastPercent = percent;
        ShowProgress(percent);
    }

private:
    long m_height;
    bool m_on;
    int m_lastPercent = -1;
};
