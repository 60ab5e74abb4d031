#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// A set of record indices that is walked in increasing order: one bit per record, so filling it
// one index at a time and walking the few that are set both stay cheap when records number in
// the thousands.
class IndexSet {
public:
    bool empty() const { return count == 0; }
    bool Contains(size_t index) const {
        size_t word = index / 64;
        return word < words.size() && (words[word] >> (index % 64) & 1);
    }
    void Insert(size_t index) {
        if (Contains(index)) return;
        if (index / 64 >= words.size()) words.resize(index / 64 + 1);
        words[index / 64] |= uint64_t(1) << (index % 64);
        ++count;
    }
    void Erase(size_t index) {
        if (!Contains(index)) return;
        words[index / 64] &= ~(uint64_t(1) << (index % 64));
        --count;
    }
    // The record at `from` now stands at `to`, whose own record is gone (a swap-remove).
    void Move(size_t from, size_t to) {
        bool was = from != to && Contains(from);
        Erase(from);
        Erase(to);
        if (was) Insert(to);
    }
    // Empties the set, calling visit(index) for each member in increasing order.
    template <class Visit>
    void Drain(Visit&& visit) {
        if (count == 0) return;
        for (size_t word = 0; word < words.size(); ++word) {
            for (uint64_t bits = words[word]; bits != 0; bits &= bits - 1)
                visit(word * 64 + size_t(std::countr_zero(bits)));
            words[word] = 0;
        }
        count = 0;
    }

private:
    std::vector<uint64_t> words;
    size_t count = 0;
};
