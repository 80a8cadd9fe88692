import { readFileSync } from "node:fs";
import { defineConfig } from "vitest/config";

// The maker's servers; the host's build reads the same file.
const servers = JSON.parse(readFileSync(new URL("./servers.json", import.meta.url), "utf8")) as {
  production: string;
  installer: string;
};

// The page is built into build/, which the native build embeds and serves
// under quillmar://app.localhost/.
export default defineConfig({
  // Absolute asset links: a reload of a deep route (/dashboard/menu) must
  // still find /static/…, which relative links would resolve below the route.
  base: "/",
  // The cloud back end's base URL (scheme and host) is fixed at build time;
  // left empty, the page falls back to its production default (config/apiConfig).
  define: {
    __CLOUD_BASE_URL__: JSON.stringify(process.env.CLOUD_BASE_URL ?? ""),
    // Where the update dialog downloads the installer; empty: config/installer's default.
    __INSTALLER_DOWNLOAD_URL__: JSON.stringify(process.env.INSTALLER_DOWNLOAD_URL ?? ""),
    // The companion delivery-platform service on this machine; empty: config/companionConfig's defaults.
    __COMPANION_HOST__: JSON.stringify(process.env.COMPANION_HOST ?? ""),
    __COMPANION_PORT__: JSON.stringify(process.env.COMPANION_PORT ?? ""),
    // The support telephone number and e-mail address; empty: config/support's defaults.
    __SUPPORT_PHONE__: JSON.stringify(process.env.SUPPORT_PHONE ?? ""),
    __SUPPORT_EMAIL__: JSON.stringify(process.env.SUPPORT_EMAIL ?? ""),
    // Where the support screen downloads its FAQ as plain text; empty: config/support's default.
    __FAQ_SOURCE_URL__: JSON.stringify(process.env.FAQ_SOURCE_URL ?? ""),
    // The log-in password a new employee gets when the caller gives none; no built-in value.
    __DEFAULT_EMPLOYEE_PASSWORD__: JSON.stringify(process.env.DEFAULT_EMPLOYEE_PASSWORD ?? ""),
    // The PIN before the staff details form on the staff board; no built-in value.
    __STAFF_PIN__: JSON.stringify(process.env.STAFF_PIN ?? ""),
    // The end-to-end run's page alone (QUILLMAR_E2E_HOOKS=1) carries the test
    // hooks; elsewhere the branch that loads them is dropped with the module.
    __E2E_HOOKS__: JSON.stringify(process.env.QUILLMAR_E2E_HOOKS === "1"),
    __PRODUCTION_SERVER__: JSON.stringify(servers.production),
    __INSTALLER_SERVER__: JSON.stringify(servers.installer),
  },
  esbuild: { jsx: "automatic" },
  build: {
    outDir: "build",
    emptyOutDir: true,
    assetsDir: "static",
    // Maps without a link from the scripts: the host does not embed them.
    sourcemap: "hidden",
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
    // Generous for a busy CI machine; no test relies on wall-clock speed.
    testTimeout: 20_000,
  },
});
