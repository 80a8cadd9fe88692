// The update installer the login screen's update dialog downloads. Its
// address is fixed at build time (INSTALLER_DOWNLOAD_URL); the version
// answer's own download URL is deliberately not used, so a back end cannot
// point the page at another file.

/** The installer server's file, used when the build leaves INSTALLER_DOWNLOAD_URL empty. */
export const DEFAULT_INSTALLER_DOWNLOAD_URL = `${__INSTALLER_SERVER__}/QuillmarSetup.exe`;

export const INSTALLER_DOWNLOAD_URL: string =
  __INSTALLER_DOWNLOAD_URL__ || DEFAULT_INSTALLER_DOWNLOAD_URL;

/** The name the installer is saved under in the user's Downloads folder. */
export const INSTALLER_FILENAME = "QuillmarSetup.exe";
