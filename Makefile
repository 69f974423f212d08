# make run   – install what is missing, build the optimised board and start it
# make test  – install what is missing, build with sanitizers and run every test headless
# make build – build the optimised program (default)
# make bench – build and run the benchmarks

JOBS        ?= $(shell nproc)
BUILD_DIR   ?= build/release
TEST_DIR    ?= build/test
BENCH_DIR   ?= build/bench

.PHONY: default build run test deps configure-release configure-test bench fuzz clean

default: build

deps:
	bash scripts/install-deps

configure-release:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORA_TESTS=OFF

build: deps configure-release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/vantora

configure-test:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTORA_SANITIZE=ON -DVANTORA_TESTS=ON \
	      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"

test: deps configure-test
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORA_TESTS=OFF -DVANTORA_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bash scripts/run-bench $(BENCH_DIR)

fuzz: deps
	bash scripts/fuzz 60

clean:
	rm -rf build
