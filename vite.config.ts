import { defineConfig } from "vitest/config";

// The page is built into build/, which the native build embeds and serves
// under quillmar://app.localhost/; every link is relative to it.
export default defineConfig({
  base: "./",
  define: {
    __CLOUD_BASE_URL__: JSON.stringify(
      process.env.CLOUD_BASE_URL ?? "https://api.quillmar.example",
    ),
  },
  esbuild: { jsx: "automatic" },
  build: {
    outDir: "build",
    emptyOutDir: true,
    assetsDir: "static",
    sourcemap: true,
    chunkSizeWarningLimit: 4096,
    rollupOptions: {
      output: {
        entryFileNames: "static/js/[name].[hash].js",
        chunkFileNames: "static/js/[name].[hash].js",
        assetFileNames: (info) =>
          /\.css$/.test(info.names?.[0] ?? "")
            ? "static/css/[name].[hash][extname]"
            : "static/media/[name].[hash][extname]",
      },
    },
  },
  server: { port: 3000, strictPort: true },
  test: {
    environment: "jsdom",
    globals: false,
    setupFiles: ["./src/testing/setup.ts"],
    include: ["src/**/*.test.{ts,tsx}"],
  },
});
