import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";
import pageConfig from "../../vite.config";

// The soaks of `make bench` (scripts/bench.sh): page code run as the page
// tests run it (jsdom, the same set-up file and build-time constants), but
// outside `make test`: a soak prints figures and takes its time.
export default defineConfig({
  root: fileURLToPath(new URL("../..", import.meta.url)),
  define: pageConfig.define,
  esbuild: pageConfig.esbuild,
  test: {
    environment: "jsdom",
    globals: false,
    setupFiles: ["./src/testing/setup.ts"],
    include: ["tests/soak/**/*.soak.ts"],
    // A soak's work is bounded by its own rounds; this only stops a hung one.
    testTimeout: 600_000,
    hookTimeout: 60_000,
    cache: false,
  },
});
