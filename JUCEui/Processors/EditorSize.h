#pragma once

#include <atomic>
#include <cstdint>

/** An editor's size in pixels. It is one value of 8 bytes, so that a std::atomic<EditorSize> carries
    width and height together between threads: hosts restore states on threads of their own while an
    editor reads the size. */
struct EditorSize
{
    /** The longest side a remembered size may have, in pixels. */
    static constexpr std::int32_t largestSide = 16384;

    std::int32_t width = 0;
    std::int32_t height = 0;

    /** Whether both sides are 1 to largestSide pixels; the default size, 0 by 0, is not. */
    [[nodiscard]] constexpr bool isValid() const noexcept
    {
        return width >= 1 && height >= 1 && width <= largestSide && height <= largestSide;
    }

    bool operator== (const EditorSize&) const = default;
};

static_assert (std::atomic<EditorSize>::is_always_lock_free, "an editor size crosses threads in one lock-free atomic word");
