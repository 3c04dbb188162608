# CMakePresets.json from the rows of targets.txt that tools/presets hands
# over on standard input, one line each: target, toolchain, triplet,
# emulator, preset, static preset, test workflow, package workflow, package
# preset, static workflow, static package preset. tools/presets says what
# each target's presets and workflows are.

def row:
  split(" ") | {target: .[0], toolchain: .[1], triplet: .[2], emulator: .[3], preset: .[4],
                static_preset: .[5], test_workflow: .[6], package_workflow: .[7], package_preset: .[8],
                static_workflow: .[9], static_package_preset: .[10]};

def tree($preset): if $preset == "default" then "${sourceDir}/build" else "${sourceDir}/build-\($preset)" end;

def step($type; $name): {type: $type, name: $name};

# A workflow: configure with PRESET, then each step.
def workflow($name; $display; $preset; $steps):
  {name: $name, displayName: $display, steps: ([step("configure"; $preset)] + $steps)};

# What the machine is called in the names shown, and how a target runs.
def for_what: if .toolchain == "native" then "the machine" else .target end;
def how:
  "cross-compiled and " + (if .emulator == "-" then "run as it is" else "run under \(.emulator)" end);

def configure_presets:
  [{name: .preset, inherits: "base"}
   + if .toolchain == "native" then
       {displayName: "Release build for the machine in build/", binaryDir: tree(.preset)}
     else
       {displayName: "Release build for \(.target) (\(.triplet)), \(how), in build-\(.preset)/",
        binaryDir: tree(.preset), toolchainFile: "${sourceDir}/cmake/\(.toolchain).cmake",
        cacheVariables: {SYSVER_TARGET: .target}}
     end]
  + if .static_preset == "-" then [] else
      [{name: .static_preset, inherits: ["static-linking", .preset],
        displayName: "Statically linked sysver for \(for_what) in build-\(.static_preset)/",
        binaryDir: tree(.static_preset)}]
    end;

def build_presets:
  [{name: .preset, configurePreset: .preset}]
  + if .package_preset == "-" then [] else
      [{name: .package_preset, configurePreset: .preset, targets: ["package"]}] end
  + if .static_preset == "-" then [] else
      [{name: .static_preset, configurePreset: .static_preset},
       {name: .static_package_preset, configurePreset: .static_preset, targets: ["package"]}]
    end;

def test_presets:
  [{name: .preset, inherits: "base", configurePreset: .preset}]
  + if .static_preset == "-" then [] else
      [{name: .static_preset, inherits: "base", configurePreset: .static_preset}] end;

def workflow_presets:
  [workflow(.test_workflow; "Configure, build and test for \(for_what)"; .preset;
            [step("build"; .preset), step("test"; .preset)])]
  # What is packaged has passed its suite first.
  + if .package_workflow == "-" then [] else
      [workflow(.package_workflow; "Configure, build, test and package for \(for_what)"; .preset;
                [step("build"; .preset), step("test"; .preset), step("build"; .package_preset)])]
    end
  + if .static_preset == "-" then [] else
      [workflow(.static_workflow; "The static archive for \(for_what): configure, build, test and package";
                .static_preset;
                [step("build"; .static_preset), step("test"; .static_preset), step("build"; .static_package_preset)])]
    end;

# The file, one line for each preset and for each of the file's own fields,
# as the compact JSON of each; tools/presets prints it raw.
def one_line_each:
  to_entries
  | map("  \(.key | tojson): "
        + if (.value | type) == "array" then "[\n" + (.value | map("    " + tojson) | join(",\n")) + "\n  ]"
          else .value | tojson end)
  | "{\n" + join(",\n") + "\n}";

[inputs | row] as $rows
| {
    version: 6,
    cmakeMinimumRequired: {major: 3, minor: 25, patch: 0},
    vendor: {sysver: {note: "Written by tools/presets from targets.txt: change those, not this file."}},
    configurePresets: ([
      {name: "base", hidden: true, generator: "Ninja", binaryDir: "${sourceDir}/build-${presetName}",
       cacheVariables: {CMAKE_BUILD_TYPE: "Release", CMAKE_COMPILE_WARNING_AS_ERROR: "ON"}},
      {name: "static-linking", hidden: true, cacheVariables: {SYSVER_STATIC: "ON", SYSVER_TESTS: "OFF"}},
      {name: "sanitize", inherits: "base",
       displayName: "AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/",
       cacheVariables: {CMAKE_BUILD_TYPE: "RelWithDebInfo", SYSVER_SANITIZE: "ON"}},
      {name: "fuzz", inherits: "base", displayName: "libFuzzer target with clang++ in build-fuzz/",
       cacheVariables: {CMAKE_BUILD_TYPE: "RelWithDebInfo", CMAKE_CXX_COMPILER: "clang++", SYSVER_FUZZ: "ON",
                        SYSVER_TESTS: "OFF"}}
    ] + [$rows[] | configure_presets[]]),
    buildPresets: ([
      {name: "sanitize", configurePreset: "sanitize"},
      {name: "fuzz", configurePreset: "fuzz"}
    ] + [$rows[] | build_presets[]]),
    # A fixed count of jobs: CMake 3.25 (Debian 12) takes jobs 0, or an empty
    # CTEST_PARALLEL_LEVEL, as one test at a time, where 3.29 and later
    # (Debian 13's 3.31) take them as no limit and as one per processor.
    testPresets: ([
      {name: "base", hidden: true, output: {outputOnFailure: true},
       execution: {noTestsAction: "error", jobs: 8}},
      {name: "sanitize", inherits: "base", configurePreset: "sanitize",
       environment: {ASAN_OPTIONS: "detect_leaks=1:abort_on_error=0",
                     UBSAN_OPTIONS: "print_stacktrace=1:halt_on_error=1"}},
      {name: "fuzz", inherits: "base", configurePreset: "fuzz", output: {verbosity: "verbose"}}
    ] + [$rows[] | test_presets[]]),
    workflowPresets: ([
      workflow("build"; "Configure and build for the machine"; "default"; [step("build"; "default")]),
      workflow("sanitize"; "Configure, build and test under the sanitizers"; "sanitize";
               [step("build"; "sanitize"), step("test"; "sanitize")]),
      workflow("fuzz"; "Configure, build and run the fuzz targets for a while"; "fuzz";
               [step("build"; "fuzz"), step("test"; "fuzz")])
    ] + [$rows[] | workflow_presets[]])
  }
| one_line_each
