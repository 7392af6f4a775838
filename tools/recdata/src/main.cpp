// recdata: the data tool of the suite (see recdata.h and demo.h).
#include <iostream>
#include <string>
#include <vector>

#include "demo.h"
#include "recdata.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (args.size() > 1 && args[1] == "demo") return recdata::DemoMain(args, std::cout, std::cerr);
  return recdata::Main(args, std::cout, std::cerr);
}
