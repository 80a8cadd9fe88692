// Build-time settings replaced by the bundler (vite.config.ts `define`).

/** The CLOUD_BASE_URL environment variable at build time; "" when unset. */
declare const __CLOUD_BASE_URL__: string;

/** The INSTALLER_DOWNLOAD_URL environment variable at build time; "" when unset. */
declare const __INSTALLER_DOWNLOAD_URL__: string;

/** The COMPANION_HOST and COMPANION_PORT environment variables at build time; "" when unset. */
declare const __COMPANION_HOST__: string;
declare const __COMPANION_PORT__: string;

/** The SUPPORT_PHONE and SUPPORT_EMAIL environment variables at build time; "" when unset. */
declare const __SUPPORT_PHONE__: string;
declare const __SUPPORT_EMAIL__: string;

/** The FAQ_SOURCE_URL environment variable at build time; "" when unset. */
declare const __FAQ_SOURCE_URL__: string;

/** The DEFAULT_EMPLOYEE_PASSWORD environment variable at build time; "" when unset. */
declare const __DEFAULT_EMPLOYEE_PASSWORD__: string;

/** The STAFF_PIN environment variable at build time; "" when unset. */
declare const __STAFF_PIN__: string;

/** The production cloud back end (servers.json). */
declare const __PRODUCTION_SERVER__: string;

/** The installer download server (servers.json). */
declare const __INSTALLER_SERVER__: string;

/** True only in the end-to-end run's page build (QUILLMAR_E2E_HOOKS=1): it carries the test hooks. */
declare const __E2E_HOOKS__: boolean;
