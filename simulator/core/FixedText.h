#pragma once
// A length-prefixed single-byte text of fixed capacity, as the simulator's language texts and
// message records hold them. The bytes are code page 1252; an assignment longer than the capacity
// keeps the first `Capacity` bytes. Zero-filled (empty) at program start.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

template <std::size_t Capacity>
class FixedText {
  static_assert(Capacity > 0 && Capacity <= 255, "length prefix is one byte");

 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr FixedText() = default;
  // Converts both ways like a Pascal string, so texts read and assign as plain strings.
  FixedText(std::string_view text) { assign(text); }
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  void assign(std::string_view text) {
    length_ = static_cast<uint8_t>(std::min(text.size(), Capacity));
    if (length_ > 0) std::memcpy(chars_, text.data(), length_);
  }
  void clear() { length_ = 0; }

  std::string_view view() const { return {chars_, length_}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  static constexpr std::size_t capacity() { return Capacity; }

  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  uint8_t length_ = 0;
  char chars_[Capacity] = {};
};

using ShortText = FixedText<38>;   // message texts, unit labels, message records
using LongText = FixedText<130>;   // status lines, pause and exit screen texts

template <class T>
inline constexpr bool isFixedText = false;
template <std::size_t N>
inline constexpr bool isFixedText<FixedText<N>> = true;

// Joining a fixed text with names and numbers gives an ordinary string: "Competitor " + name.
template <class A, class B>
  requires(isFixedText<std::remove_cvref_t<A>> || isFixedText<std::remove_cvref_t<B>>) &&
          std::convertible_to<const A&, std::string_view> &&
          std::convertible_to<const B&, std::string_view>
std::string operator+(const A& a, const B& b) {
  const std::string_view left = a, right = b;
  std::string joined;
  joined.reserve(left.size() + right.size());
  joined.append(left).append(right);
  return joined;
}
