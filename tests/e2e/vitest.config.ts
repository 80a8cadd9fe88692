import { defineConfig } from "vitest/config";
import pageConfig from "../../vite.config";

// A worker of run.sh drives one real window at a time: no parallel files.
// Workers run side by side, so none keeps Vitest's results cache.
export default defineConfig({
  // Journeys import page modules (the translation tables): the page's build-time constants.
  define: pageConfig.define,
  test: {
    environment: "node",
    include: ["tests/e2e/**/*.e2e.ts"],
    fileParallelism: false,
    cache: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
