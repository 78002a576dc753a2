/*
 * Frames a record with its length on both sides when writing, and checks both copies when reading.
 */
#include "platform/records.h"

#include <cstdint>

#include "platform/program.h"

namespace platform {

void put_record(std::string& bytes, std::string_view record) {
  const auto length = static_cast<std::uint32_t>(record.size());
  put<std::uint32_t>(bytes, length);
  bytes += record;
  put<std::uint32_t>(bytes, length);
}

ByteReader ByteReader::get_record(std::size_t length) {
  require(get<std::uint32_t>() == length, "a record has the wrong length for this kind of file");
  // The inner reader is confined to the record's own bytes, while this one moves on to the closing
  // length.
  ByteReader record(file_name_, get_bytes(length));
  require(get<std::uint32_t>() == length, "a record is wrongly framed");
  return record;
}

void ByteReader::fail(std::string_view cause) const { throw Failure(file_name_ + ": " + std::string(cause)); }

}  // namespace platform
