#pragma once

namespace qz {

// The endless bar of the wait windows: a bar that grows to the right,
// empties from the left, grows back to the left and empties towards the
// left, one step (a fiftieth of the width) per frame.
class BarAnimation
{
public:
    explicit BarAnimation(int width = 0) { setWidth(width); }

    void setWidth(int width)
    {
        m_width = width;
        m_step = width / 50;
        m_start = m_end = 0;
        m_phase = 0;
    }
    // One frame.
    void advance();

    int start() const { return m_start; }
    int end() const { return m_end; }
    int phase() const { return m_phase; }
    int step() const { return m_step; }

    static constexpr int kIntervalMs = 25;

private:
    int m_width = 0;
    int m_step = 0;
    int m_start = 0;
    int m_end = 0;
    int m_phase = 0;
};

} // namespace qz
