# Front door: `make` builds, `make test` builds and runs every test,
# `make bench` runs the benchmarks, `make demo` starts a demo installation.
# `make dos` builds the DOS programs and package into build/dos (`make`
# does too), `make dos-demo` starts the DOS demo installation in DOSBox.
# `make install`, `make uninstall` and `make deb` install or package a
# release build of the host programs.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES = cmake g++ make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev \
           gcc-multilib libc6-dev-i386 nasm dosbox mtools tmux libtomlplusplus-dev dialog ncal procps less \
           dpkg-dev man-db

# Installation: programs in $(PREFIX)/bin, the shell and the editor in
# $(PREFIX)/lib/tavlo, man pages, README and examples; DESTDIR stages it.
# A release build needs only what the host programs are built from.
RELEASE_PACKAGES = cmake g++ make libncurses-dev nasm libtomlplusplus-dev
PREFIX ?= /usr/local
DESTDIR ?=
RELEASE ?= build-release
RELEASE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DTAVLO_PROGRAMS_ONLY=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG -D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Wl,-z,relro,-z,now"

.PHONY: all deps configure build test bench demo dos dos-demo release install uninstall deb clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing Debian packages:" $$missing "(install them, or run make as root)"; exit 1; \
	  fi; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 </dev/null

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# The demo runs the host programs alone: no test or benchmark is built for it.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs
	tools/demo.sh $(BUILD)

dos: build

dos-demo: dos
	tools/dos-demo.sh $(BUILD)

# The host programs alone, optimised; installed and packaged stripped.
release: PACKAGES = $(RELEASE_PACKAGES)
release: deps
	cmake -S . -B $(RELEASE) $(RELEASE_FLAGS) >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip

uninstall: release
	dist/uninstall.sh $(RELEASE) "$(PREFIX)" "$(DESTDIR)"

# The Debian package, checked with lintian.
deb: RELEASE_PACKAGES += dpkg-dev lintian
deb: release
	deb=$$(dist/deb.sh $(RELEASE) $(RELEASE)) && lintian --fail-on error,warning "$$deb" && echo "$$deb"

clean:
	rm -rf $(BUILD) $(RELEASE)
