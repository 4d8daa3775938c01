// BackHistory: the root's record, by frame number, of the screens entered since the last entry
// to the main screen, oldest first. It has no limit; only the main screen starts it afresh.
#pragma once

#include <vector>

namespace brisalm::shell {

class BackHistory {
public:
    void push(int frame) { m_frames.push_back(frame); }
    std::size_t size() const { return m_frames.size(); }
    // The entry before the last one: where back goes. Only with two entries or more.
    int target() const { return m_frames[m_frames.size() - 2]; }
    // After a back move: drops the last two entries when there are two or more.
    void cutAfterBack();
    const std::vector<int>& frames() const { return m_frames; }

private:
    std::vector<int> m_frames;
};

} // namespace brisalm::shell
