// The wait cursor over the window while the result list's rows are sorted or filtered, when they
// are so many that it takes longer than a moment. It shows at once, before the work starts, and
// goes when the work is done.
#pragma once

#include <cstddef>

class CBusyCursor {
public:
    // nRows: the rows the work goes over.
    explicit CBusyCursor(std::size_t nRows);
    ~CBusyCursor();
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;

    // From this many rows a sort or a filter takes a noticeable time on one core.
    static constexpr std::size_t kBusyRows = std::size_t(1) << 20;

private:
    bool m_bShown;
};
