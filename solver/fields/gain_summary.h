// What follows the lines of a pattern: the average gain and the normalised table.
#pragma once

#include "solver/common/report.h"
#include "solver/fields/pattern_request.h"

namespace solver {

/// The mean of the power gain over the solid angle of a pattern.
class AverageGain {
 public:
  explicit AverageGain(const PATREQ& request) : theta_(request.theta), phi_(request.phi) {}

  /// The direction stands for the part of the pattern that is nearest to it.
  void add(int theta_index, int phi_index, double gain);
  void print(Report& report) const;

 private:
  Steps theta_, phi_;
  double sum_ = 0;
};

/// The first 1200 gains of a pattern, relative to the greatest of them or to a given gain.
class NormalisedGains {
 public:
  explicit NormalisedGains(const PATREQ& request)
      : kind_(request.normalisation), reference_db_(request.reference_db) {}

  void add(double theta_deg, double phi_deg, double gain_db);
  void print(Report& report) const;

 private:
  struct Entry {
    double theta_deg, phi_deg, gain_db;
  };

  PATREQ::Normalisation kind_;
  double reference_db_;
  double greatest_db_ = -1e10;
  std::vector<Entry> entries_;
};

}  // namespace solver
