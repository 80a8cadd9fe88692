import { defineConfig } from "vitest/config";
import pageConfig from "../../vite.config";

// Journeys drive one real window at a time: no parallel files.
export default defineConfig({
  // Journeys import page modules (the translation tables): the page's build-time constants.
  define: pageConfig.define,
  test: {
    environment: "node",
    include: ["tests/e2e/**/*.e2e.ts"],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
