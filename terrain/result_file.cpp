/*
 * Turns an overlay into text records and adds them to OUT.PRN, which is opened at the first
 * append. A platform::Failure on the way is stored and comes out only in close, so plotting can go
 * on meanwhile.
 */
#include "terrain/result_file.h"

#include "platform/edit_list.h"
#include "platform/program.h"

namespace terrain {

std::string result_records(const Overlay& overlay) {
  using platform::format;
  std::string records;
  for (int number = 0; const Bin& bin : overlay.pattern.bins) {
    const double exit_deg = static_cast<double>(++number) / bins_per_degree;
    records += format(
        "('Exit=',F6.3,2X,'# Diffr.=',I3,2X,'# Refl.=',I3,2X,'Output = ',F6.1,' dBi at ',F6.1,' deg.')",
        exit_deg, bin.NDIFR, bin.NREFL, bin.BINMAG, bin.BINPH / DEG);
  }
  records += format(R"(('"',A,' MHz  Ants: ',A,'"'))", one_decimal(overlay.FREQ), LEGEND(overlay.HANT));
  records += format(R"(('"BRON: ',A,'"'))", PLOTNAME(overlay.PROFNAME));
  records += format(R"(('"',6X,'Elev. "',2X,'"',6X,'Gain "'))");
  for (int degree = 0; double gain_dbi : overlay.pattern.GPLOT) {
    records += format("(1X,I2,',',F5.1)", ++degree, gain_dbi);
  }
  return records + "\n";
}

bool ResultFile::append(const Overlay& overlay) {
  const std::string records = result_records(overlay);
  try {
    // If opening throws, file_ stays empty and the next append tries again.
    if (!file_) file_.emplace("OUT.PRN");
    file_->write(records);
    file_->flush();  // so that it can be read while the plot is up
    return true;
  } catch (const platform::Failure&) {
    // Later failures are dropped, since the first is the likeliest to show the cause.
    if (!first_failure_) first_failure_ = std::current_exception();
    return false;
  }
}

void ResultFile::close() {
  // Comes first, so after any stored failure the explicit close below is not reached.
  if (first_failure_) std::rethrow_exception(first_failure_);
  if (file_) file_->close();
}

}  // namespace terrain
