/*
 * Turns a deck of geometry cards into a finished structure. The reader takes one card at a time,
 * sends it by its label to a handler that works on a shared draft, and ends at GE. Some handlers
 * read a further card themselves, such as GC after a GW of radius 0, so the deck also moves on
 * inside them. What lasts between cards is the draft, the part loaded by GF, the corners of a
 * chainable patch and the table options. GE joins the segment ends, checks and prints the
 * elements, and moves the result out.
 */
#include "solver/geometry/geometry_cards.h"

#include <cstdint>
#include <utility>

#include "solver/geometry/connections.h"
#include "solver/geometry/patches.h"
#include "solver/geometry/segmentation.h"
#include "solver/geometry/transformations.h"
#include "solver/geometry/wire_checks.h"
#include "solver/geometry/wires.h"

namespace solver {
namespace {

using platform::ItemList;

constexpr std::string_view card_error = "(' GEOMETRY DATA CARD ERROR')";
constexpr std::string_view patch_error = "(' PATCH DATA ERROR')";
constexpr float metres_per_foot = 0.3048f;
constexpr float metres_per_inch = 0.0254f;

ItemList six_reals(const GEOCARD& card) {
  return ItemList(xyz(card.first_point()), xyz(card.second_point()));
}

class GeometryReader {
 public:
  GeometryReader(Deck& deck, Output& out) : deck_(deck), out_(out) {}

  // Callable only on an expiring reader, because finish moves the stored part and the patches out
  // of it.
  Geometry read() && {
    for (;;) {
      const GEOCARD card = deck_.next_geometry_card();
      if (card.label == "GF") {
        load_stored_part(card);
        continue;
      }
      // A GF card is handled above this line, so whatever it prints precedes the heading. The
      // exchange returns the old flag while setting it, which prints the heading once, at the
      // first card of another kind.
      if (!std::exchange(heading_printed_, true)) print_heading();
      if (card.label == "GE") return finish(card);
      obey(card);
    }
  }

 private:
  void obey(const GEOCARD& card) {
    // SC has to be tried before the reset, since it needs the corners that the previous patch
    // left. Every other card that gets here breaks the chain, even one that adds no element, such
    // as GP.
    if (card.label == "SC") return chained_patch(card);
    chain_.reset();
    if (card.label == "GW") return straight_wire(card);
    if (card.label == "GA") return arc(card);
    if (card.label == "GH") return helix(card);
    if (card.label == "SP") return single_patch(card);
    if (card.label == "SM") return patch_grid(card);
    if (card.label == "GX") return mirror(card);
    if (card.label == "GR") return ring(card);
    if (card.label == "GM") return move(card);
    if (card.label == "GS") return rescale(card);
    if (card.label == "GP") return hide_table_lines();
    out_.console.print("(1X,A,I3,I5,7F10.5)", visible(card.label), card.i1, card.i2, six_reals(card),
                       card.f7);
    throw report_stop(card_error);
  }

  void print_heading() {
    out_.report.print(
        "(/,/,/,/,33X,'- - - STRUCTURE SPECIFICATION - - -',/,/,37X,'COORDINATES MUST BE INPUT IN',/,"
        "37X,'METERS OR BE SCALED TO ','METERS',/,37X,'BEFORE STRUCTURE INPUT IS ENDED',/,/)");
    out_.report.print(
        "(2X,'WIRE',79X,'NO. OF',4X,'FIRST',2X,'LAST',5X,'TAG',/,"
        "2X,'NO.',8X,'X1',9X,'Y1',9X,'Z1',10X,'X2',9X,'Y2',9X,'Z2',6X,'RADIUS',3X,'SEG.',5X,'SEG.',3X,'SEG.',5X,"
        "'NO.')");
  }

  // Takes effect at GE for both tables, wherever the card stands in the deck. The headings and any
  // plot records are still written.
  void hide_table_lines() { tables_.lines = false; }

  /// The count, first and last segment and tag of the wire that a card is about to make.
  ItemList segment_range(const GEOCARD& card) const {
    // Counts from the draft as it stands, so it must be called before the segments are added: with
    // 10 in the draft and 5 on the card it gives 11 to 15.
    return ItemList(card.i2, draft_.segment_count() + 1, draft_.segment_count() + card.i2, card.i1);
  }

  void straight_wire(const GEOCARD& card) {
    out_.report.print("(1X,I5,3F11.5,1X,4F11.5,2X,I5,4X,I5,1X,I5,3X,I5)", ++wires_, six_reals(card), card.f7,
                      segment_range(card));
    StraightWire wire = {card.first_point(), card.second_point(), card.f7, card.f7};
    // A radius of 0 asks for a taper: the next card must be GC, with the length ratio and a radius
    // for each end of the wire, neither of which may be 0.
    if (card.f7 == 0) {
      const GEOCARD taper = deck_.next_geometry_card();
      if (taper.label != "GC") throw console_stop(card_error);
      out_.report.print(
          "(9X,'ABOVE WIRE IS TAPERED.  SEG. LENGTH RATIO =',F9.5,/,33X,'RADIUS FROM',F9.5,' TO',F9.5)",
          taper.f1, taper.f2, taper.f3);
      if (taper.f2 == 0 || taper.f3 == 0) throw console_stop(card_error);
      wire = {wire.from, wire.to, taper.f2, taper.f3, taper.f1};
    }
    LINESEG(draft_, card.i1, card.i2, wire);
  }

  void arc(const GEOCARD& card) {
    out_.report.print(
        "(1X,I5,2X,'ARC RADIUS =',F9.5,2X,'FROM',F8.3,' TO',F8.3,' DEGREES',11X,F11.5,2X,I5,4X,I5,1X,I5,3X,I5)",
        ++wires_, card.f1, card.f2, card.f3, card.f4, segment_range(card));
    CIRCSEG(draft_, card.i1, card.i2, {card.f1, card.f2, card.f3, card.f4});
  }

  void helix(const GEOCARD& card) {
    out_.report.print(
        "(5X,'HELIX STRUCTURE-   AXIAL SPACING BETWEEN TURNS =',F8.3,' TOTAL AXIAL LENGTH =',F8.3,/,"
        "1X,I5,2X,'RADIUS OF HELIX =',4(2X,F8.3),7X,F11.5,I8,4X,I5,1X,I5,3X,I5)",
        card.f1, card.f2, ++wires_, card.f3, card.f4, card.f5, card.f6, card.f7, segment_range(card));
    const Helix helix = {card.f1, card.f2, card.f3, card.f4, card.f5, card.f6, card.f7};
    COILSEG(draft_, card.i1, card.i2, helix);
    if (card.i2 < 1) return;
    if (helix.is_spiral()) {
      out_.report.print("(5X,'THE CONE ANGLE OF THE SPIRAL IS',F10.4)", helix.cone_angle_rad());
    } else {
      // The turn is unrolled into a right triangle with the spacing as its height and the
      // circumference as its base: 3 and 4 give a pitch of 36.87 degrees and 5 of wire per turn.
      out_.report.print("(5X,'THE PITCH ANGLE IS',F10.4,/,5X,'THE LENGTH OF WIRE/TURN IS',F10.4)",
                        ARCTAN2(helix.turn_spacing, helix.circumference()) * degrees_per_radian,
                        std::hypot(helix.turn_spacing, helix.circumference()));
    }
  }

  // The letter is picked by the numeric value of the shape, so "PRTQ" must keep the order of
  // PatchShape. The number shown is that of the next patch, so this has to run before the patch is
  // added.
  void print_patch_line(PatchShape shape, const Vector& first, const Vector& second) {
    const std::string_view letter = std::string_view("PRTQ").substr(static_cast<int>(shape), 1);
    out_.report.print("(1X,I5,A1,F10.5,2F11.5,1X,3F11.5)", draft_.patch_count() + 1, letter, xyz(first),
                      xyz(second));
  }

  /// Takes corners 3 and 4 from an SC card.
  Corners complete_corners(PatchShape shape, const Vector& first, const Vector& second, const GEOCARD& card) {
    const Vector third = card.first_point();
    // A rectangle card leaves out the fourth corner, which completes the parallelogram: (0,0,0),
    // (1,0,0) and (1,2,0) give (0,2,0).
    const Vector fourth = shape == PatchShape::rectangle ? third + first - second : card.second_point();
    out_.report.print("(6X,3F11.5,1X,3F11.5)", xyz(third), xyz(fourth));
    // Checked only after the echo, so that the report shows the values of the card that was
    // refused.
    if (card.label != "SC") throw console_stop(patch_error);
    return {first, second, third, fourth};
  }

  void cornered_patch(PatchShape shape, const Vector& first, const Vector& second, const GEOCARD& card) {
    const Corners corners = complete_corners(shape, first, second, card);
    SURFGEN(draft_, shape, corners);
    // A triangle has no side 4-3 to build on, so it leaves the chain empty and a following SC is
    // an error.
    if (shape != PatchShape::triangle) chain_ = corners;
  }

  void single_patch(const GEOCARD& card) {
    // A negative shape number counts as 0, the arbitrary patch. That shape is complete on one
    // card, with two angles in degrees and an area; the others take their remaining corners from
    // the next card.
    const auto shape = static_cast<PatchShape>(std::max(card.i2, 0));
    if (card.i1 != 0 || shape > PatchShape::quadrilateral) throw console_stop(patch_error);
    print_patch_line(shape, card.first_point(), card.second_point());
    if (shape == PatchShape::arbitrary) {
      SURFGEN(draft_, card.first_point(),
              pointing(card.f4 * radians_per_degree, card.f5 * radians_per_degree), card.f6);
    } else {
      cornered_patch(shape, card.first_point(), card.second_point(), deck_.next_geometry_card());
    }
  }

  void chained_patch(const GEOCARD& card) {
    const auto shape = static_cast<PatchShape>(card.i2);
    const bool has_four_corners = shape == PatchShape::rectangle || shape == PatchShape::quadrilateral;
    if (!chain_ || card.i1 != 0 || !has_four_corners) throw console_stop(patch_error);
    const Corners previous = *chain_;
    // Side 4-3 of the previous patch becomes side 1-2 of the new one, a direction that keeps the
    // normal on the same side. After the unit square (0,0), (1,0), (1,1), (0,1), the new patch
    // starts with (0,1), (1,1); a third corner (1,2) then gives (0,2) as the fourth.
    print_patch_line(shape, previous[3], previous[2]);
    cornered_patch(shape, previous[3], previous[2], card);
  }

  void patch_grid(const GEOCARD& card) {
    out_.report.print("(1X,I5,A1,F10.5,2F11.5,1X,3F11.5,5X,'SURFACE -',I4,' BY',I3,' PATCHES')",
                      draft_.patch_count() + 1, "R", six_reals(card), card.i1, card.i2);
    // Both counts must be at least 1, because SURFGEN divides the sides by them.
    if (card.i1 < 1 || card.i2 < 1) throw console_stop(patch_error);
    const Corners corners = complete_corners(PatchShape::rectangle, card.first_point(), card.second_point(),
                                             deck_.next_geometry_card());
    SURFGEN(draft_, corners, card.i1, card.i2);
  }

  void mirror(const GEOCARD& card) {
    // The decimal digits of the number are switches for x, y and z: 101 mirrors along x and z, 110
    // along x and y.
    const Mirrors mirrors = {card.i2 / 100 != 0, card.i2 / 10 % 10 != 0, card.i2 % 10 != 0};
    out_.report.print("(6X,'STRUCTURE REFLECTED ALONG THE AXES',3(1X,A1),'.TAGS INCREMENTED BY',I5)",
                      mirrors.x ? "X" : " ", mirrors.y ? "Y" : " ", mirrors.z ? "Z" : " ", card.i1);
    MIRROT(draft_, mirrors, card.i1);
  }

  void ring(const GEOCARD& card) {
    out_.report.print("(6X,'STRUCTURE ROTATED ABOUT Z-AXIS',I3,' TIMES.  LABELS',' INCREMENTED BY',I5)",
                      card.i2, card.i1);
    MIRROT(draft_, card.i2, card.i1);
  }

  void move(const GEOCARD& card) {
    out_.report.print("(6X,'THE STRUCTURE HAS BEEN MOVED, MOVE DATA CARD IS -',/,6X,I3,I5,7F10.5)", card.i1,
                      card.i2, six_reals(card), card.f7);
    // The added half of a thousandth keeps the casts below from cutting a value that float holds
    // slightly low. Here 3.005 becomes 3.0055, whose fraction times 1000 is 5.5 and gives 5. A
    // plain 3 gives a last tag of 0, which GMCOPY reads as the first tag alone.
    const float tags = card.f7 + 0.0005f;  // 3.005 means the tags 3 to 5
    // Has to come before the cast, since converting a float beyond the range of int is undefined.
    if (std::abs(tags) > INT16_MAX) throw Failure("columns 72-81: the first tag is too large");
    const int first_tag = static_cast<int>(tags);
    GMCOPY(draft_, {.turns_rad = radians_per_degree * card.first_point(),
                    .shift = card.second_point(),
                    .copies = card.i2,
                    .tag_step = card.i1,
                    .first_tag = first_tag,
                    .last_tag = static_cast<int>((tags - first_tag) * 1000)});
  }

  void rescale(const GEOCARD& card) {
    // The integer picks the unit: 2 or more for inches, 1 for feet, and otherwise the factor on
    // the card itself.
    const double factor = card.i1 >= 2 ? metres_per_inch : card.i1 == 1 ? metres_per_foot : card.f1;
    scale(draft_, factor);
    out_.report.print("(6X,'STRUCTURE SCALED BY FACTOR',F10.5)", factor);
  }

  bool is_empty() const { return draft_.segments.empty() && draft_.patches.empty(); }

  void load_stored_part(const GEOCARD& card) {
    // The draft is replaced as a whole below, so elements read earlier would be lost.
    if (!is_empty()) throw console_stop("(' ERROR - GF MUST BE FIRST GEOMETRY DATA CARD')");
    stored_ = NGFLOAD(out_);
    draft_ = draft_of_stored(stored_->structure);
    if (card.i1 != 0) print_stored_ends(draft_, out_.report);
  }

  Geometry finish(const GEOCARD& card) {
    if (is_empty()) throw Failure("the structure has no segments and no patches");
    tables_.plot = card.i2;
    // Must precede CONNECT, so that a structure with a stored part goes into it as one cell.
    if (stored_) draft_.drop_symmetry();
    GEOARR structure;
    structure.rejoined = CONNECT(draft_, card.i1, out_.report);
    // Read after CONNECT, which may change the draft. With a stored part, the counts stay those of
    // the stored structure and do not cover the new elements.
    structure.counts = stored_ ? stored_->structure.counts : draft_.counts;
    structure.segments = finish_segments(draft_.segments, tables_, out_);
    warn_of_overlaps(structure.segments, [&](std::string_view records) { warn_on(out_.console, records); });
    finish_patches(draft_.patches, tables_, out_.report);
    // Moved only now, because CONNECT and the patch table above still need the patches in the
    // draft.
    structure.patches = std::move(draft_.patches);
    if (stored_) structure.ZLD = stored_->structure.ZLD;
    // Gives ZLD one entry per segment: stored entries stay in front and added ones are
    // value-initialised.
    structure.ZLD.resize(structure.segments.size());
    return {std::move(structure), std::move(stored_)};
  }

  Deck& deck_;
  Output& out_;
  Draft draft_;
  std::optional<StoredStructure> stored_;
  /// The corners of the last patch, while an SC card may chain another to it.
  std::optional<Corners> chain_;
  TableOptions tables_;
  // Numbers the GW, GA and GH cards in the report; it does not count segments.
  int wires_ = 0;
  bool heading_printed_ = false;
};

}  // namespace

Geometry GEODECK(Deck& deck, Output& out) { return GeometryReader(deck, out).read(); }

}  // namespace solver
