// blankimages DIR: writes the eighteen blank file images into DIR (the same
// bytes as `recdata images`), for the generator's build, so that the
// datafiles layer builds its images without the program above it.
#include <iostream>
#include <string>
#include <vector>

#include "recdata.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: blankimages DIR\n";
    return 2;
  }
  return recdata::Main({"recdata", "images", argv[1]}, std::cout, std::cerr);
}
