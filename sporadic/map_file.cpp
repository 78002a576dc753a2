/*
 * Decodes a map file, read front to back as records of one byte and one 16-bit integer. The first
 * four records give the layout and the frame, the next two count the runs of the two pictures, and
 * the runs themselves follow. A check that fails throws InvalidMap, so the caller gets either a
 * whole map or none.
 */
#include "sporadic/map_file.h"

#include <utility>

#include "platform/files.h"
#include "platform/records.h"

namespace sporadic {
namespace {

constexpr Layout Layout8 = {platform::ScreenMode::lines_200, {20, 8, 619, 150}, 143, 0};
constexpr Layout Layout9 = {platform::ScreenMode::lines_350, {20, 14, 619, 263}, 215, 34};

struct MapRecord {
  std::uint8_t byte;
  std::int16_t integer;
};

class MapReader {
 public:
  MapReader(std::string_view name, std::string_view bytes) : name_(name), bytes_(name, bytes) {}

  void require(bool condition, std::string_view cause) const {
    if (!condition) throw InvalidMap(name_, cause);
  }

  MapRecord record() {
    require(bytes_.remaining() >= 3, "the file ends early");
    // Braces fix the order of evaluation, so the byte is read before the integer.
    return {bytes_.get<std::uint8_t>(), bytes_.get<std::int16_t>()};
  }

  /// Expands the runs of a picture block that has room for so many pixel columns and rows.
  platform::Picture picture(int run_count, int columns, int rows) {
    require(run_count >= 0, "a count of runs is negative");
    const std::size_t capacity = 3 + columns * rows / 4;  // the two sizes, 4 bits a pixel, a spare word
    std::vector<std::int16_t> words;
    for (int run = 0; run < run_count; ++run) {
      const auto [length, word] = record();
      words.insert(words.end(), length, word);
      // Tested after every run, so a false count can overshoot the block by 255 words at most.
      require(words.size() <= capacity, "the runs overflow their picture block");
    }
    // Runs that stop early are filled up with zero words to the full size of the block.
    words.resize(capacity);
    auto decoded = platform::decode_picture_block(words);
    require(decoded && decoded->width <= columns && decoded->height <= rows,
            "a picture does not fit its place");
    return std::move(*decoded);
  }

 private:
  // A view, so the caller's text must outlive the reader.
  std::string_view name_;
  platform::ByteReader bytes_;
};

}  // namespace

Map decode_map(std::string_view name, std::string_view bytes) {
  MapReader file(name, bytes);
  const auto [letter, north] = file.record();
  file.require(letter == '8' || letter == '9', "the layout is neither 8 nor 9");
  const Layout& layout = letter == '8' ? Layout8 : Layout9;

  const auto degrees = [&] { return static_cast<float>(file.record().integer); };
  // The members are initialised in the order written, which must stay that of the records: south,
  // west, east.
  Map map = {.layout = layout,
             .MapNorth = static_cast<float>(north),
             .MapSouth = degrees(),
             .MapWest = degrees(),
             .MapEast = degrees()};
  file.require(map.MapSouth < map.MapNorth && map.MapWest < map.MapEast, "the frame is empty");
  file.require(map.MapSouth >= -90 && map.MapNorth <= 90, "the frame reaches beyond a pole");
  // A map that crosses the date line has its west edge below -180 degrees, and no map needs one below -360.
  file.require(map.MapEast <= 180, "the east edge lies beyond 180 degrees east");
  file.require(map.MapWest >= -360, "the west edge lies beyond 360 degrees west");
  // The limits above would by themselves let -360 to 180 through, a span of 540.
  file.require(map.MapEast - map.MapWest <= 360, "the frame spans more than 360 degrees of longitude");

  const int upper_runs = file.record().integer;
  // Read for layout 8 too, though it has no lower picture; otherwise this record would be taken
  // for the first run.
  const int lower_runs = file.record().integer;
  const int columns = layout.MapViewport.width();
  map.UpperBlock = file.picture(upper_runs, columns, layout.upper_rows);
  if (layout.lower_rows > 0) map.LowerBlock = file.picture(lower_runs, columns, layout.lower_rows);
  return map;
}

Map LoadMap(std::string_view name) {
  if (!platform::find_file(name)) throw InvalidMap(name, "there is no such file");
  return decode_map(name, platform::read_file(name));
}

}  // namespace sporadic
