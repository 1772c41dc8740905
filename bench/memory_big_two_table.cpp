// The resident memory of the client seated at a Big Two table mid-round
// (the screenshot test's road against the stand-in servers, headless as
// zarn-client runs without --window), a second after the table shows.
// `--table poker|qiuqiu|susun` measures another table the same way for
// comparison. Exits non-zero at 35 MiB or more.
#include <cstdio>
#include <cstring>
#include <string>

#include "support/TableRoad.h"

int main(int argc, char** argv) {
  constexpr double kBudgetMiB = 35;
  std::string table = "bigtwo";
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--table") == 0) table = argv[i + 1];
  const bench::Road road = table == "poker"    ? bench::PokerRoad()
                           : table == "qiuqiu" ? bench::QiuQiuRoad()
                           : table == "susun"  ? bench::SusunRoad()
                                               : bench::BigTwoRoad();
  double mib = 0;
  {
    bench::TableRoad client;
    std::string error;
    if (!client.Start(road, error)) {
      std::fprintf(stderr, "memory_big_two_table: %s\n", error.c_str());
      return 1;
    }
    if (!client.RunToMark(60, [] {})) {
      std::fprintf(stderr, "memory_big_two_table: the road did not reach the %s table\n", table.c_str());
      return 1;
    }
    for (int i = 0; i < 60; ++i) client.Frame();
    mib = bench::ResidentMiB();
  }
  std::printf("%s table seated: %.1f MiB resident\n", table.c_str(), mib);
  if (mib >= kBudgetMiB) {
    std::fprintf(stderr, "memory_big_two_table: %.1f MiB, over the %.0f MiB budget\n", mib, kBudgetMiB);
    return 1;
  }
  return 0;
}
