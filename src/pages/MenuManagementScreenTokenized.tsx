// The menu screen of a token-mode restaurant: the "Token" items of its
// Default menu, with the menu screen's loading, offline work, keys and
// item actions, as the token screen's rules record says.
import { TOKEN_MENU_SCREEN } from "../domain/menu/screenRules";
import { MenuScreen } from "./MenuManagementScreen";

export default function MenuManagementScreenTokenized() {
  return <MenuScreen rules={TOKEN_MENU_SCREEN} />;
}
