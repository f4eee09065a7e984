/*
 * Prints measured rows as a table and sums up how the enhanced chain fares against the standard
 * one. JudgeRows sorts row indices into three lists, and PrintVerdict prints their sizes and then
 * the cases behind them. The verdict holds indices, not copies, so it has to be printed with the
 * same rows, in the same order, that it was judged from.
 */
#include "measure/FaxTable.h"

#include <cstdio>
#include <ostream>

namespace measure {
namespace {

bool StrongSignal(const FaxCase& c) {
  // A noise-free case has no ratio and is tested first. The limit is included: +10 dB is strong,
  // +3 dB is not.
  return !c.snrDb || *c.snrDb >= kStrongSignalDb;
}

// Output beyond 319 characters is cut off, so a longer format needs a larger buffer. Strings must
// be passed with c_str(), as printf-style arguments cannot be std::string.
std::string Format(const char* format, auto... values) {
  char text[320];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string Correlation(const ChainScore& s) {
  // The dash sets an unsaved picture apart from one that was saved with a correlation of 0.000.
  return s.saved ? Format("%.3f", s.correlation) : std::string("-");
}

void PrintPlainRow(const FaxRow& r, std::ostream& out) {
  // The field widths line up with the two heading lines in PrintFaxTable; change them together.
  out << Format("%4d %4d  %-8s %6s %6s  %-3s %4d %6s   %-3s %4d %6s\n", r.what.linesPerMinute,
                r.what.indexOfCooperation, ChannelName(r.what.channel).c_str(),
                OffsetName(r.what.offsetHz).c_str(), SnrName(r.what.snrDb).c_str(),
                r.standard.saved ? "yes" : "no", r.standard.rows, Correlation(r.standard).c_str(),
                r.enhanced.saved ? "yes" : "no", r.enhanced.rows, Correlation(r.enhanced).c_str());
}

void PrintMarkdownRow(const FaxRow& r, std::ostream& out) {
  out << "| " << r.what.linesPerMinute << " | " << r.what.indexOfCooperation << " | "
      << ChannelName(r.what.channel) << " | " << OffsetName(r.what.offsetHz) << " | "
      << SnrName(r.what.snrDb);
  // Three cells for each chain, standard first, after the five cells of the case: the eleven
  // columns of the markdown heading.
  for (const ChainScore* s : {&r.standard, &r.enhanced})
    out << " | " << (s->saved ? "yes" : "no") << " | " << s->rows << " | " << Correlation(*s);
  out << " |\n";
}

void PrintCases(const char* title, const std::vector<FaxRow>& rows,
                const std::vector<std::size_t>& which, std::ostream& out) {
  if (which.empty()) return;
  out << title << ':';
  for (std::size_t k = 0; k < which.size(); ++k)
    out << (k == 0 ? " " : "; ") << CaseLabel(rows[which[k]].what);
  out << '\n';
}

}  // namespace

// The lists may overlap: a noise-free row saved by the standard chain alone is entered as both
// lost and missing strong. Correlations are compared only when both chains saved. With 0.95 for
// the standard and a tolerance of 0.02, an enhanced 0.92 counts as worse and 0.94 does not.
FaxVerdict JudgeRows(const std::vector<FaxRow>& rows, double tolerance) {
  FaxVerdict verdict;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const FaxRow& r = rows[k];
    if (r.standard.saved && !r.enhanced.saved) verdict.enhancedLost.push_back(k);
    if (r.standard.saved && r.enhanced.saved &&
        r.enhanced.correlation < r.standard.correlation - tolerance)
      verdict.enhancedWorse.push_back(k);
    if (!r.enhanced.saved && StrongSignal(r.what)) verdict.enhancedMissingStrong.push_back(k);
  }
  return verdict;
}

void PrintFaxTable(const std::vector<FaxRow>& rows, TableStyle style, std::ostream& out) {
  if (style == TableStyle::Markdown) {
    out << "| lpm | IOC | channel | offset Hz | SNR dB | standard saved | rows | correlation "
           "| enhanced saved | rows | correlation |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const FaxRow& r : rows) PrintMarkdownRow(r, out);
    return;
  }
  out << " lpm  ioc  channel  offset    SNR  standard           enhanced\n"
         "                       Hz     dB  saved rows   corr   saved rows   corr\n";
  for (const FaxRow& r : rows) PrintPlainRow(r, out);
}

void PrintVerdict(const std::vector<FaxRow>& rows, const FaxVerdict& verdict, double tolerance,
                  std::ostream& out) {
  out << Format(
      "Summary of %zu rows: enhanced saved nothing where standard did: %zu; enhanced correlation "
      "lower by more than %.3f: %zu; enhanced saved nothing from noise-free to +%g dB: %zu\n",
      rows.size(), verdict.enhancedLost.size(), tolerance, verdict.enhancedWorse.size(),
      kStrongSignalDb, verdict.enhancedMissingStrong.size());
  // Empty lists print nothing, so a run without such cases ends at the summary line.
  PrintCases("Enhanced saved nothing where standard did", rows, verdict.enhancedLost, out);
  PrintCases("Enhanced correlation lower", rows, verdict.enhancedWorse, out);
  // This title has the +10 dB written out, while the summary above takes it from kStrongSignalDb.
  PrintCases("Enhanced saved nothing, noise-free to +10 dB", rows, verdict.enhancedMissingStrong,
             out);
}

}  // namespace measure
