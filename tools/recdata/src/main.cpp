// recdata: the data tool of the suite (see recdata.h).
#include <iostream>
#include <string>
#include <vector>

#include "recdata.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return recdata::Main(args, std::cout, std::cerr);
}
