// Starts a program as the kernel of a machine with other pages would: mapped
// and entered with the auxiliary vector this process was given, but for the
// page size (AT_PAGESZ) and the entries that describe the program itself.
// The C library knows the page size from that vector alone; the pages the
// machine really maps stay its own. Only a program without a dynamic loader
// can start so (a static one, or the loader itself): a loader would map its
// libraries in pages of the size given, which the machine's smaller ones
// cannot back up to the end of a file.
//
// Usage: with_page_size PAGE_SIZE PROGRAM [ARGUMENT...]
// It exits with 125 and a line on stderr where it cannot start the program.
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kCannotStart = 125;
constexpr std::size_t kMaxHeaders = 64;
constexpr std::size_t kStackBytes = std::size_t{8} << 20;

[[noreturn]] void Stop(const char* pszWhat, const char* pszWhich) {
  std::fprintf(stderr, "with_page_size: %s: %s\n", pszWhat, pszWhich);
  std::exit(kCannotStart);
}

std::uintptr_t AlignDown(std::uintptr_t u, std::uintptr_t uAlign) { return u & ~(uAlign - 1); }
std::uintptr_t AlignUp(std::uintptr_t u, std::uintptr_t uAlign) { return AlignDown(u + uAlign - 1, uAlign); }

struct Image {
  const char* pszPath;
  int fd;
  ElfW(Ehdr) ehdr;
  ElfW(Phdr) aphdr[kMaxHeaders];
};

bool ReadFully(int fd, void* pv, std::size_t cb, off_t off) {
  return pread(fd, pv, cb, off) == static_cast<ssize_t>(cb);
}

// Opens a program of this process's own class and reads its program
// headers.
Image OpenImage(const char* pszPath) {
  Image image = {};
  image.pszPath = pszPath;
  image.fd = open(pszPath, O_RDONLY | O_CLOEXEC);
  if (image.fd < 0) {
    Stop("cannot open", pszPath);
  }
  if (!ReadFully(image.fd, &image.ehdr, sizeof image.ehdr, 0) ||
      std::memcmp(image.ehdr.e_ident, ELFMAG, SELFMAG) != 0 ||
      image.ehdr.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      (image.ehdr.e_type != ET_EXEC && image.ehdr.e_type != ET_DYN)) {
    Stop("not a program of this class", pszPath);
  }
  if (image.ehdr.e_phentsize != sizeof(ElfW(Phdr)) || image.ehdr.e_phnum > kMaxHeaders ||
      !ReadFully(image.fd, image.aphdr, image.ehdr.e_phnum * sizeof(ElfW(Phdr)),
                 static_cast<off_t>(image.ehdr.e_phoff))) {
    Stop("unreadable program headers", pszPath);
  }
  for (std::size_t i = 0; i < image.ehdr.e_phnum; ++i) {
    if (image.aphdr[i].p_type == PT_INTERP) {
      Stop("a dynamic loader would map its libraries in pages larger than the machine's", pszPath);
    }
  }
  return image;
}

int Protection(ElfW(Word) flags) {
  return ((flags & PF_R) != 0 ? PROT_READ : 0) | ((flags & PF_W) != 0 ? PROT_WRITE : 0) |
         ((flags & PF_X) != 0 ? PROT_EXEC : 0);
}

// Reserves the address space of the span: where the file says for a program
// that cannot move, else anywhere aligned to uAlign. Returns its start.
char* Reserve(const Image& image, std::uintptr_t uLow, std::size_t cbSpan, std::uintptr_t uAlign) {
  if (image.ehdr.e_type == ET_EXEC) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the address the file fixes
    void* const pvWanted = reinterpret_cast<void*>(uLow);
    void* const pv = mmap(pvWanted, cbSpan, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pv != pvWanted) {
      Stop("the addresses it must be mapped at are taken", image.pszPath);
    }
    return static_cast<char*>(pv);
  }
  void* const pv = mmap(nullptr, cbSpan + uAlign, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pv == MAP_FAILED) {
    Stop("cannot reserve its address space", std::strerror(errno));
  }
  const auto u = reinterpret_cast<std::uintptr_t>(pv);
  return static_cast<char*>(pv) + (AlignUp(u, uAlign) - u);
}

// Maps each PT_LOAD segment in the machine's pages (uPage) and returns the
// distance of the image from the addresses the file gives (its load bias).
// As a kernel does, it zeroes the rest of a segment's last page of file bytes
// where the segment's memory goes on, and maps its zero-filled part to the
// end of its last page: here a page of the size given (uGivenPage), which the
// program takes to be there.
std::uintptr_t MapImage(const Image& image, std::uintptr_t uPage, std::uintptr_t uGivenPage) {
  const std::uintptr_t uLargerPage = uGivenPage > uPage ? uGivenPage : uPage;
  std::uintptr_t uLow = UINTPTR_MAX;
  std::uintptr_t uHigh = 0;
  std::uintptr_t uAlign = uLargerPage;
  for (std::size_t i = 0; i < image.ehdr.e_phnum; ++i) {
    const ElfW(Phdr)& phdr = image.aphdr[i];
    if (phdr.p_type == PT_LOAD) {
      uLow = phdr.p_vaddr < uLow ? phdr.p_vaddr : uLow;
      uHigh = phdr.p_vaddr + phdr.p_memsz > uHigh ? phdr.p_vaddr + phdr.p_memsz : uHigh;
      uAlign = phdr.p_align > uAlign ? phdr.p_align : uAlign;
    }
  }
  if (uHigh == 0) {
    Stop("no PT_LOAD segment", image.pszPath);
  }
  uLow = AlignDown(uLow, uAlign);
  char* const pchLow = Reserve(image, uLow, AlignUp(uHigh, uLargerPage) - uLow, uAlign);
  for (std::size_t i = 0; i < image.ehdr.e_phnum; ++i) {
    const ElfW(Phdr)& phdr = image.aphdr[i];
    if (phdr.p_type != PT_LOAD) {
      continue;
    }
    // Offsets from pchLow: where the segment's pages start, where its
    // file's bytes end, where its memory ends.
    const std::uintptr_t uStart = AlignDown(phdr.p_vaddr, uPage) - uLow;
    const std::uintptr_t uFileEnd = phdr.p_vaddr + phdr.p_filesz - uLow;
    const std::uintptr_t uMemoryEnd = phdr.p_vaddr + phdr.p_memsz - uLow;
    const bool fZeroFilled = phdr.p_memsz > phdr.p_filesz;
    const int prot = Protection(phdr.p_flags);
    std::uintptr_t uAnonymous = uStart;
    if (phdr.p_filesz > 0) {
      uAnonymous = AlignUp(uFileEnd, uPage);
      if (mmap(pchLow + uStart, uAnonymous - uStart, prot | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, image.fd,
               static_cast<off_t>(AlignDown(phdr.p_offset, uPage))) == MAP_FAILED) {
        Stop("cannot map a segment", std::strerror(errno));
      }
      if (fZeroFilled) {
        std::memset(pchLow + uFileEnd, 0, uAnonymous - uFileEnd);
      }
      mprotect(pchLow + uStart, uAnonymous - uStart, prot);
    }
    const std::uintptr_t uEnd = AlignUp(uMemoryEnd, uGivenPage);
    if (fZeroFilled && uEnd > uAnonymous &&
        mmap(pchLow + uAnonymous, uEnd - uAnonymous, prot, MAP_PRIVATE | MAP_FIXED | MAP_ANONYMOUS, -1, 0) ==
            MAP_FAILED) {
      Stop("cannot map a segment's zero-filled part", std::strerror(errno));
    }
  }
  return reinterpret_cast<std::uintptr_t>(pchLow) - uLow;
}

// Where the mapped image holds its program headers.
std::uintptr_t HeadersAddress(const Image& image, std::uintptr_t uBias) {
  const std::uintptr_t uOffset = image.ehdr.e_phoff;
  const std::uintptr_t cbHeaders = image.ehdr.e_phnum * sizeof(ElfW(Phdr));
  for (std::size_t i = 0; i < image.ehdr.e_phnum; ++i) {
    const ElfW(Phdr)& phdr = image.aphdr[i];
    if (phdr.p_type == PT_LOAD && phdr.p_offset <= uOffset && uOffset + cbHeaders <= phdr.p_offset + phdr.p_filesz) {
      return uBias + phdr.p_vaddr + (uOffset - phdr.p_offset);
    }
  }
  Stop("program headers outside its segments", image.pszPath);
}

// Jumps to the entry with the stack pointer at the new argument count, as
// the kernel does after an exec.
[[noreturn]] void Enter(std::uintptr_t uStack, std::uintptr_t uEntry) {
#if defined(__powerpc64__) && defined(_CALL_ELF) && _CALL_ELF == 2
  // ELFv2: the entry finds its table of contents from r12.
  asm volatile("mr 1, %0\n\tmr 12, %1\n\tmtctr 12\n\tbctr" : : "r"(uStack), "r"(uEntry) : "memory");
  __builtin_unreachable();
#else
  (void)uStack;
  (void)uEntry;
  Stop("no way to enter a program is written for", "this architecture");
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: with_page_size PAGE_SIZE PROGRAM [ARGUMENT...]\n");
    return kCannotStart;
  }
  char* pchEnd = nullptr;
  const unsigned long ulPage = std::strtoul(argv[1], &pchEnd, 10);
  if (*pchEnd != '\0' || ulPage == 0 || (ulPage & (ulPage - 1)) != 0) {
    Stop("not a power of two", argv[1]);
  }
  const Image image = OpenImage(argv[2]);
  const std::uintptr_t uBias = MapImage(image, static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)), ulPage);
  close(image.fd);

  // This process's auxiliary vector follows its environment on its stack.
  std::size_t cEnvironment = 0;
  while (environ[cEnvironment] != nullptr) {
    ++cEnvironment;
  }
  const auto* pauxv = reinterpret_cast<const ElfW(auxv_t)*>(environ + cEnvironment + 1);
  std::size_t cAuxiliary = 0;
  while (pauxv[cAuxiliary].a_type != AT_NULL) {
    ++cAuxiliary;
  }

  // The new stack: the argument count, the program's arguments, the
  // environment and the vector, each list ended by its null entry. Their
  // strings stay where they are.
  char** const ppszArguments = argv + 2;
  const auto cArguments = static_cast<std::size_t>(argc - 2);
  void* const pvStack = mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pvStack == MAP_FAILED) {
    Stop("cannot map a stack", std::strerror(errno));
  }
  const std::size_t cWords = 1 + cArguments + 1 + cEnvironment + 1 + 2 * (cAuxiliary + 1);
  const std::size_t iFirstWord = AlignDown(kStackBytes - cWords * sizeof(std::uintptr_t), 16) / sizeof(std::uintptr_t);
  std::uintptr_t* const puStack = static_cast<std::uintptr_t*>(pvStack) + iFirstWord;
  std::uintptr_t* puWord = puStack;
  *puWord++ = cArguments;
  for (std::size_t i = 0; i <= cArguments; ++i) {
    *puWord++ = reinterpret_cast<std::uintptr_t>(ppszArguments[i]);  // argv[argc] is null
  }
  for (std::size_t i = 0; i <= cEnvironment; ++i) {
    *puWord++ = reinterpret_cast<std::uintptr_t>(environ[i]);
  }
  for (std::size_t i = 0; i <= cAuxiliary; ++i) {
    std::uintptr_t uValue = pauxv[i].a_un.a_val;
    switch (pauxv[i].a_type) {
      case AT_PAGESZ:
        uValue = ulPage;
        break;
      case AT_PHDR:
        uValue = HeadersAddress(image, uBias);
        break;
      case AT_PHENT:
        uValue = sizeof(ElfW(Phdr));
        break;
      case AT_PHNUM:
        uValue = image.ehdr.e_phnum;
        break;
      case AT_ENTRY:
        uValue = uBias + image.ehdr.e_entry;
        break;
      case AT_BASE:
        uValue = 0;  // no loader
        break;
      default:
        break;
    }
    *puWord++ = pauxv[i].a_type;
    *puWord++ = uValue;
  }
  Enter(reinterpret_cast<std::uintptr_t>(puStack), uBias + image.ehdr.e_entry);
}
