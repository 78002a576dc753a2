// Binary data: little-endian numbers, and unformatted records framed by their length.
#pragma once

#include <bit>
#include <complex>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

static_assert(std::endian::native == std::endian::little, "binary files are read and written as in memory");

template <class T>
concept BinaryNumber = std::is_arithmetic_v<T> || std::is_same_v<T, std::complex<float>> ||
    std::is_same_v<T, std::complex<double>>;

/// Appends a number in the width of its type. Name the type at the call: `put<std::int16_t>(bytes, n)`.
template <BinaryNumber T>
void put(std::string& bytes, std::type_identity_t<T> value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// Appends one record: its length as a 32-bit integer, its bytes, and the length again.
void put_record(std::string& bytes, std::string_view record);

/// Takes numbers and records from the front of some bytes, which must outlive it.
/// Running out of bytes is a Failure that names the file.
class ByteReader {
 public:
  ByteReader(std::string_view file_name, std::string_view bytes) : file_name_(file_name), bytes_(bytes) {}

  template <BinaryNumber T>
  T get() {
    T value;
    std::memcpy(&value, get_bytes(sizeof value).data(), sizeof value);
    return value;
  }

  std::string_view get_bytes(std::size_t count) {
    require(count <= bytes_.size(), "the file ends too early");
    const std::string_view front = bytes_.substr(0, count);
    bytes_.remove_prefix(count);
    return front;
  }

  /// The contents of the next record, which must be framed rightly and hold exactly `length` bytes.
  ByteReader get_record(std::size_t length);

  const std::string& name() const { return file_name_; }
  std::size_t remaining() const { return bytes_.size(); }

  /// Throws a Failure, "file: cause".
  [[noreturn]] void fail(std::string_view cause) const;
  void require(bool condition, std::string_view cause) const {
    if (!condition) fail(cause);
  }

 private:
  std::string file_name_;
  std::string_view bytes_;
};

}  // namespace platform
